// The chart drawn into an offscreen drawing canvas of 600 x 400 and of
// 1920 x 1080 pixels, both charts, from a full table: the canvas's paint
// with its background, the layout, the figures read afresh from the table
// and every graphic object through the graphic context. Beside it, in the
// same run, a plain QPainter fills the same background and draws the same
// lines, rectangle and texts with the same pens into an image of the same
// size, everything it needs made beforehand.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdlib>
#include <random>
#include <vector>

#include "chart/chartgraphic.h"
#include "data/datastore.h"
#include "platform/window/iapplication.h"
#include "platform/window/icanvas.h"
#include "platform/window/iframe.h"
#include "platform/window/windowprivate.h"
#include "resources/resources.h"

namespace {

// Salaries, rents and daily spending over 99 rows, and the sums row.
void fillTable() {
    MakeEmptyTable(rows, rowNotes);
    std::mt19937 random(1997);
    std::array<float, 12> sums{};
    for (int r = 1; r <= 99; ++r) {
        std::array<float, 12> months{};
        float total = 0;
        for (int m = 0; m < 12; ++m) {
            const float amount =
                r <= 3 ? 1500.0f + float(random() % 2000) : -float(random() % 40000) / 100.0f;
            months[m] = random() % 7 == 0 ? 0.0f : amount;
            total += months[m];
            sums[m] += months[m];
        }
        rows.replaceAtPosition(r, RowRecord("Zeile", months, total));
    }
    float grand = 0;
    for (float s : sums) grand += s;
    rows.replaceAtPosition(100, RowRecord("", sums, grand));
}

// The chart on a canvas of its own size, as the chart window sets it up.
struct ChartCanvas {
    explicit ChartCanvas(ISize size)
        : canvas(252, &frame, &frame),
          image(size.width, size.height, QImage::Format_ARGB32_Premultiplied) {
        canvas.sizeTo(size);
        canvas.setBackgroundColor(ChartGraphic::kPaleGrey);
        chart.setArea(IRectangle{0, 0, size.width, size.height});
        chart.setGraphicBundle(IGraphicBundle()
                                   .setPenColor(ChartGraphic::kBlack)
                                   .setFillColor(ChartGraphic::kWhite)
                                   .setFillPattern(IGraphicAttributes::filled));
        list.addAsLast(chart);
        canvas.setGraphicList(&list);
    }
    void paint() { canvas.widget()->render(&image); }

    IFrameWindow frame{9000};
    IDrawingCanvas canvas;
    ChartGraphic chart;
    IGList list;
    QImage image;
};

QColor qt(IColor c) {
    return QColor(c.red, c.green, c.blue);
}

// The same drawing as plain painter calls, made ready once.
struct PlainDrawing {
    struct Step {
        IDrawnGraphic::Kind kind;
        QPen pen;
        QColor fill;
        QLine line;
        QRect box;
        QPoint at;
        QString text;
    };
    std::vector<Step> steps;
    QFont font = QApplication::font();

    PlainDrawing(const std::vector<IDrawnGraphic>& drawn, int height) {
        for (const IDrawnGraphic& g : drawn) {
            const IGraphicAttributes& a = g.attributes;
            Step step{g.kind, QPen(qt(a.penColor)), qt(a.fillColor), {}, {}, {}, {}};
            step.pen.setWidth(a.penWidth);
            step.pen.setJoinStyle(Qt::MiterJoin);
            if (a.penType == IGraphicAttributes::shortDash) {
                step.pen.setDashPattern({4.0 / a.penWidth, 4.0 / a.penWidth});
                step.pen.setCapStyle(Qt::FlatCap);
            } else {
                step.pen.setCapStyle(a.penWidth > 1 ? Qt::RoundCap : Qt::SquareCap);
            }
            const QPoint from(g.from.x, height - 1 - g.from.y), to(g.to.x, height - 1 - g.to.y);
            step.line = QLine(from, to);
            step.box = QRect(QPoint(from.x(), to.y()), QPoint(to.x(), from.y()));
            step.at = QPoint(g.from.x, height - g.from.y);
            step.text = vlx::toQt(g.text);
            steps.push_back(step);
        }
    }
    void paint(QImage& image) const {
        QPainter p(&image);
        p.fillRect(image.rect(), qt(ChartGraphic::kPaleGrey));
        p.setFont(font);
        for (const Step& step : steps) {
            switch (step.kind) {
                case IDrawnGraphic::line:
                    p.setPen(step.pen);
                    p.drawLine(step.line);
                    break;
                case IDrawnGraphic::rectangle: {
                    p.fillRect(step.box, step.fill);
                    const QPoint corners[4] = {step.box.topLeft(), step.box.topRight(),
                                               step.box.bottomRight(), step.box.bottomLeft()};
                    p.setPen(step.pen);
                    p.setBrush(Qt::NoBrush);
                    p.drawPolygon(corners, 4);
                    break;
                }
                case IDrawnGraphic::string:
                    p.setPen(step.pen.color());
                    p.drawText(step.at, step.text);
                    break;
            }
        }
    }
};

ISize sizeOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

void BM_ChartCanvas(benchmark::State& state) {
    chartType = static_cast<int>(state.range(2));
    ChartCanvas chart(sizeOf(state));
    chart.paint();
    for (auto _ : state) {
        chart.paint();
        benchmark::DoNotOptimize(chart.image.constBits());
    }
    state.counters["objects"] = static_cast<double>(chart.canvas.drawnGraphics().size());
}

void BM_PlainPainter(benchmark::State& state) {
    chartType = static_cast<int>(state.range(2));
    ChartCanvas chart(sizeOf(state));
    chart.paint();
    const PlainDrawing plain(chart.canvas.drawnGraphics(), sizeOf(state).height);
    QImage image(chart.image.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        plain.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = static_cast<double>(plain.steps.size());
    // The reference is only one if it draws the very same picture.
    if (image != chart.image) state.SkipWithError("the plain drawing differs from the canvas's");
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    IApplication application(argc, argv);
    LoadProgramResources();
    fillTable();
    chartFirstMonth = 1;
    chartLastMonth = 12;
    // Each figure right beside its reference, so both see the same load.
    for (int type : {0, 1}) {
        for (auto [width, height] : {std::pair{600, 400}, std::pair{1920, 1080}}) {
            for (auto [name, run] : {std::pair{"BM_ChartCanvas", &BM_ChartCanvas},
                                     std::pair{"BM_PlainPainter", &BM_PlainPainter}})
                benchmark::RegisterBenchmark(name, run)
                    ->Args({width, height, type})
                    ->ArgNames({"width", "height", "chartType"})
                    ->Unit(benchmark::kMicrosecond)
                    ->UseRealTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once

// Notes the icon and the button captions of every message box as it shows,
// so a test can check the kind of a box that a ModalScript step answers.

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <map>
#include <string>
#include <vector>

class BoxRecorder : public QObject {
  public:
    struct Box {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::vector<std::string> buttons;  // captions, in order
    };

    BoxRecorder() { qApp->installEventFilter(this); }
    ~BoxRecorder() override { qApp->removeEventFilter(this); }

    // The box last shown with this text (UTF-8); an empty Box when none was.
    Box operator[](const std::string& text) const {
        const auto it = boxes.find(text);
        return it == boxes.end() ? Box{} : it->second;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                Box seen;
                seen.icon = box->icon();
                for (QAbstractButton* b : box->buttons())
                    seen.buttons.push_back(b->text().toStdString());
                boxes[box->text().toStdString()] = seen;
            }
        }
        return false;
    }

  private:
    std::map<std::string, Box> boxes;
};

inline const std::vector<std::string> kYesNo = {"Ja", "Nein"};
inline const std::vector<std::string> kOkOnly = {"OK"};

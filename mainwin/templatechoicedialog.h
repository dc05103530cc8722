#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog "Tabelle neu nach Vorlage...": lists the names of the committed
// templates. Runs modally from its constructor; after OK the chosen
// template's 1-based position is in chosenTemplatePosition (untouched
// otherwise).
class TemplateChoiceDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit TemplateChoiceDialog(IWindow* owner);
    ~TemplateChoiceDialog() override;

    void fillList();
    bool accept();
    void showSelectFirst();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IAccelerator accelerators;
    IListBox templateList;
};

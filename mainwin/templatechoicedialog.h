#pragma once

#include "platform/window/icontrols.h"
#include "platform/window/imodaldialog.h"

// Dialog "Tabelle neu nach Vorlage...": lists the names of the committed
// templates. Runs modally from its constructor; after OK the chosen
// template's 1-based position is in chosenTemplatePosition (untouched
// otherwise).
class TemplateChoiceDialog : public IModalDialog {
  public:
    explicit TemplateChoiceDialog(IWindow* owner);

    void fillList();
    bool accept();
    void showSelectFirst();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IListBox templateList;
};

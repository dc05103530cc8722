#pragma once

#include "data/records.h"
#include "mainwin/columnlistbox.h"
#include "mainwin/listeditor.h"
#include "platform/window/icontrols.h"

// Dialog "Vorlagen": adds, copies and deletes templates and inserts,
// renames, moves and deletes the items of the selected one, all on the
// working copy editTemplates. The item list follows the template list's
// selection. Runs modally from its constructor; result() OK means the
// working copy is to become the templates, Cancel that it is dropped. OK
// without a change ends as Cancel, so nothing is written (see
// ListEditorDialog).
class TemplateEditDialog : public ListEditorDialog, public ISelectHandler {
  public:
    explicit TemplateEditDialog(IWindow* owner);
    ~TemplateEditDialog() override;

    void loadEditCopy();
    void fillItemList(int templatePosition);
    void newTemplate();
    void copyTemplate();
    void deleteTemplate();
    void insertItem();
    void renameItem();
    void moveItem();
    void deleteItem();

    // The last item of the template whose name is "" (blanks do not count),
    // 0 when there is none.
    int findEmptyItem(int templatePosition) const;

    void showNotice(const IString& text);

  protected:
    bool command(ICommandEvent& event) override;
    bool selected(IControlEvent& event) override;

  private:
    // Positions of the selected template and item (from 1); false, after the
    // notice `selectFirst`, when either list has no selection.
    bool selectedItem(const IString& selectFirst, int& t, int& p);
    // The template at `t` keeps its name and takes `items`.
    void replaceItems(int t, const ILinkedSequence<NameRecord>& items);
    // Appends a template to the working copy and the list and selects it.
    void appendTemplate(const IString& name, const ILinkedSequence<NameRecord>& items);

    IPushButton newButton;
    IPushButton copyButton;
    IPushButton deleteTemplateButton;
    IPushButton insertButton;
    IPushButton renameButton;
    IPushButton moveButton;
    IPushButton deleteItemButton;
    IListBox templateList;
    ColumnListBox itemList;
};

// Dialog "Verschiebe nach...": the place an item of template
// moveItemTemplate goes to, 1 to 98. After OK it is in moveItemTarget.
class TemplateMoveTargetDialog : public ListMoveDialog {
  public:
    explicit TemplateMoveTargetDialog(IWindow* owner);

    void fillList();
};

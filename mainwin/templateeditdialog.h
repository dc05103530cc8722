#pragma once

#include "data/records.h"
#include "mainwin/columnlistbox.h"
#include "platform/window/icontrols.h"
#include "platform/window/iframe.h"

// Dialog 1400 "Vorlagen": adds, copies and deletes templates and inserts,
// renames, moves and deletes the items of the selected one, all on the
// working copy editTemplates. The item list follows the template list's
// selection. Runs modally from its constructor; result() 405 means the
// working copy is to become the templates, 607 that it is dropped. OK without
// a change ends as 607, so nothing is written.
class TemplateEditDialog : public IFrameWindow, public ICommandHandler, public ISelectHandler {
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
    bool ask(const IString& text);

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
    void confirmOk();
    void confirmCancel();

    IAccelerator accelerators;
    IPushButton newButton;             // 1404
    IPushButton copyButton;            // 1411
    IPushButton deleteTemplateButton;  // 1406
    IPushButton insertButton;          // 1407
    IPushButton renameButton;          // 1408
    IPushButton moveButton;            // 1409
    IPushButton deleteItemButton;      // 1410
    IListBox templateList;             // 1402
    ColumnListBox itemList;            // 1403
    int modified = 0;
};

// Dialog 1800 "Verschiebe nach...": the place an item of template
// moveItemTemplate goes to, 1 to 98. After result() 405 it is in
// moveItemTarget.
class TemplateMoveTargetDialog : public IFrameWindow, public ICommandHandler {
  public:
    explicit TemplateMoveTargetDialog(IWindow* owner);
    ~TemplateMoveTargetDialog() override;

    void fillList();
    bool accept();
    void showSelectFirst();

  protected:
    bool command(ICommandEvent& event) override;

  private:
    IAccelerator accelerators;
    ColumnListBox targetList;  // 1801
};

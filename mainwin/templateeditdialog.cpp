/*
 * Lets the user edit templates and their items on editTemplates, a copy of templates filled before
 * the modal run starts. A command turns the list selection into positions, asks for a name, a
 * target or a confirmation where it needs one, and then changes the copy. Item commands work on a
 * local copy of the item sequence, put it back through replaceItems and refresh the item list.
 * List lines count from 0 and sequence positions from 1, so the template list and editTemplates
 * must stay in the same order. A completed change sets modified, which the base dialog uses when
 * it ends.
 */
#include "mainwin/templateeditdialog.h"

#include "data/datastore.h"
#include "mainwin/namedialog.h"
#include "platform/window/idialogs.h"
#include "resources/ids.h"

namespace {

// Gives a reference into editTemplates, not a copy. Commands that change items therefore copy the
// sequence first and store the result with replaceItems.
const ILinkedSequence<NameRecord>& ItemsOf(int templatePosition) {
    return editTemplates.elementAtPosition(static_cast<std::size_t>(templatePosition)).items;
}

// The lines of the items of a template, but for the last `left` of them.
void FillWithItems(ColumnListBox& list, int templatePosition, int left) {
    const ILinkedSequence<NameRecord>& items = ItemsOf(templatePosition);
    FillNumberedLines(list, static_cast<int>(items.numberOfElements()) - left, [&items](int n) {
        return items.elementAtPosition(static_cast<std::size_t>(n)).name;
    });
}

constexpr const char* kSelectToDelete =
    "Bitte zuerst einen Eintrag in der Listbox zum Löschen selektieren."_cp;

}  // namespace

TemplateEditDialog::TemplateEditDialog(IWindow* owner)
    : ListEditorDialog(ids::kTemplateEditDialog, owner, "Die Editierten Vorlagen übernehmen ?"_cp),
      newButton(ids::kTemplateEditNew, this),
      copyButton(ids::kTemplateEditCopy, this),
      deleteTemplateButton(ids::kTemplateEditDeleteTemplate, this),
      insertButton(ids::kTemplateEditInsertItem, this),
      renameButton(ids::kTemplateEditRenameItem, this),
      moveButton(ids::kTemplateEditMoveItem, this),
      deleteItemButton(ids::kTemplateEditDeleteItem, this),
      templateList(ids::kTemplateEditTemplateList, this),
      itemList(ids::kTemplateEditItemList, this) {
    // Has to come before run, which returns only when the dialog has ended; the item list could
    // not follow the template list otherwise.
    ISelectHandler::handleEventsFor(this);
    loadEditCopy();
    run(&templateList);
}

TemplateEditDialog::~TemplateEditDialog() {
    ISelectHandler::stopHandlingEventsFor(this);
}

// The item list shows template 1 although no template is selected yet; the
// item commands want a selected template all the same.
void TemplateEditDialog::loadEditCopy() {
    // editTemplates outlives the dialog, so whatever an earlier run left in it is dropped first.
    editTemplates.removeAll();
    editTemplates.addAllFrom(templates);
    // Adding the names in sequence order makes line n stand for position n + 1, which the commands
    // rely on.
    for (const TemplateRecord& entry : editTemplates) templateList.addAsLast(entry.name);
    SetUpNumberedColumns(itemList);
    // Without any template there is no position 1 to read, and the item list stays empty.
    if (!editTemplates.isEmpty()) fillItemList(1);
    modified = 0;
}

void TemplateEditDialog::fillItemList(int templatePosition) {
    FillWithItems(itemList, templatePosition, 0);
}

int TemplateEditDialog::findEmptyItem(int templatePosition) const {
    const ILinkedSequence<NameRecord> items = ItemsOf(templatePosition);
    // Counting down finds the last empty item first: with items 40 and 97 empty the result is 97.
    // The unsigned index stops at 0 without wrapping, also for a template without items.
    for (std::size_t i = items.numberOfElements(); i >= 1; --i)
        if (items.elementAtPosition(i).name.isEmpty()) return static_cast<int>(i);
    return 0;
}

void TemplateEditDialog::showNotice(const IString& text) {
    IShowNotice(this, text, IMessageBox::informationIcon);
}

// Writes t and p only when both lists have a selection; after false they keep the caller's values.
bool TemplateEditDialog::selectedItem(const IString& selectFirst, int& t, int& p) {
    const int templateLine = templateList.selection();
    const int itemLine = itemList.selection();
    if (templateLine == IListBox::notFound || itemLine == IListBox::notFound) {
        showNotice(selectFirst);
        return false;
    }
    t = templateLine + 1;
    p = itemLine + 1;
    return true;
}

void TemplateEditDialog::replaceItems(int t, const ILinkedSequence<NameRecord>& items) {
    const std::size_t position = static_cast<std::size_t>(t);
    // The name is copied out before the record holding it is replaced.
    const IString name = editTemplates.elementAtPosition(position).name;
    editTemplates.replaceAtPosition(position, TemplateRecord(name, items));
}

void TemplateEditDialog::appendTemplate(const IString& name,
                                        const ILinkedSequence<NameRecord>& items) {
    editTemplates.addAsLast(TemplateRecord(name, items));
    templateList.addAsLast(name);
    const int last = static_cast<int>(editTemplates.numberOfElements());
    templateList.select(last - 1);
    fillItemList(last);
}

// Any name is taken, an empty one or one that another template has.
void TemplateEditDialog::newTemplate() {
    if (IRunDialog<NewNameDialog>(this) != ids::kOk) return;
    ILinkedSequence<NameRecord> items(kTemplateItems);
    // The places are created empty rather than left out, because insertItem needs an empty item to
    // give up and a position to insert at.
    for (int i = 1; i <= kTemplateItems; ++i) items.addAsLast(NameRecord(IString()));
    appendTemplate(newName, items);
    modified = 1;
}

// The name comes first and the selection is checked afterwards, so a copy
// without a selected template shows its notice even after Cancel.
void TemplateEditDialog::copyTemplate() {
    const int result = IRunDialog<NewNameDialog>(this);
    const int line = templateList.selection();
    if (line == IListBox::notFound) {
        showNotice(kSelectToDelete);
        return;
    }
    if (result != ids::kOk) return;
    // The items are copied before editTemplates grows, so appendTemplate does not read from the
    // sequence it is adding to.
    appendTemplate(newName, ILinkedSequence<NameRecord>(ItemsOf(line + 1)));
    modified = 1;
}

void TemplateEditDialog::deleteTemplate() {
    const int line = templateList.selection();
    if (line == IListBox::notFound) {
        showNotice(kSelectToDelete);
        return;
    }
    if (!ask("Selectierte Vorlage löschen ?"_cp)) return;
    editTemplates.removeAtPosition(static_cast<std::size_t>(line + 1));
    templateList.remove(line);
    // With no template selected and no items shown, the item commands refuse until the user
    // selects a template again.
    templateList.deselectAll();
    itemList.removeAll();
    modified = 1;
}

// The last empty item gives up its place: the items between it and the
// selected place close up, so the template keeps 99 items.
void TemplateEditDialog::insertItem() {
    int t = 0, p = 0;
    if (!selectedItem(
            "Bitte zuerst einen Eintrag in der Listbox selektieren, an der ein neuer Eintrag "
            "eingefügt werden soll."_cp,
            t, p))
        return;
    if (IRunDialog<NewNameDialog>(this) != ids::kOk) return;
    const int e = findEmptyItem(t);
    if (e == 0) {
        showNotice("Kein leerer Eintrag mehr vorhanden.");
        return;
    }
    ILinkedSequence<NameRecord> items = ItemsOf(t);
    // Removing comes before adding, so the count ends unchanged. With p = 5 and e = 90, old items
    // 5 to 89 move to 6 to 90. With p = 5 and e = 3, old items 4 and 5 move to 3 and 4. The new
    // item stands at 5 both times.
    items.removeAtPosition(static_cast<std::size_t>(e));
    items.addAtPosition(static_cast<std::size_t>(p), NameRecord(newName));
    replaceItems(t, items);
    fillItemList(t);
    modified = 1;
}

// The line changes in place and keeps its selection; an empty name makes the
// item an empty one.
void TemplateEditDialog::renameItem() {
    int t = 0, p = 0;
    if (!selectedItem("Bitte zuerst einen Eintrag in der Listbox zum Benennen selektieren.", t, p))
        return;
    if (IRunDialog<NewNameDialog>(this) != ids::kOk) return;
    ILinkedSequence<NameRecord> items = ItemsOf(t);
    items.replaceAtPosition(static_cast<std::size_t>(p), NameRecord(newName));
    replaceItems(t, items);
    itemList.setItemText(p - 1, NumberedLine(p, newName));
    modified = 1;
}

void TemplateEditDialog::moveItem() {
    int t = 0, p = 0;
    if (!selectedItem("Bitte zuerst einen Eintrag in der Listbox zum Verschieben selektieren.", t,
                      p))
        return;
    // Must be set before the dialog is created, since its constructor fills the target list from
    // this template.
    moveItemTemplate = t;
    if (IRunDialog<TemplateMoveTargetDialog>(this) != ids::kOk) return;
    const int q = moveItemTarget;
    ILinkedSequence<NameRecord> items = ItemsOf(t);
    const NameRecord moved = items.elementAtPosition(static_cast<std::size_t>(p));
    // q is the place after the removal. Moving 3 to 7 shifts items 4 to 7 down to 3 to 6; moving 7
    // to 3 shifts 3 to 6 up to 4 to 7.
    items.removeAtPosition(static_cast<std::size_t>(p));
    items.addAtPosition(static_cast<std::size_t>(q), moved);
    replaceItems(t, items);
    fillItemList(t);
    modified = 1;
}

// The items behind close up and the last place becomes empty.
void TemplateEditDialog::deleteItem() {
    int t = 0, p = 0;
    if (!selectedItem(kSelectToDelete, t, p)) return;
    if (!ask("Sind Sie sicher den selectierten Eintrag löschen zu wollen ?"_cp)) return;
    ILinkedSequence<NameRecord> items = ItemsOf(t);
    items.removeAtPosition(static_cast<std::size_t>(p));
    // Keeps the count: deleting item 40 of 99 moves 41 to 99 to places 40 to 98, and the new empty
    // item 99 can serve a later insertItem.
    items.addAsLast(NameRecord(IString()));
    replaceItems(t, items);
    fillItemList(t);
    modified = 1;
}

bool TemplateEditDialog::command(ICommandEvent& event) {
    switch (event.commandId()) {
        case ids::kTemplateEditNew:
            newTemplate();
            return true;
        case ids::kTemplateEditCopy:
            copyTemplate();
            return true;
        case ids::kTemplateEditDeleteTemplate:
            deleteTemplate();
            return true;
        case ids::kTemplateEditInsertItem:
            insertItem();
            return true;
        case ids::kTemplateEditRenameItem:
            renameItem();
            return true;
        case ids::kTemplateEditMoveItem:
            moveItem();
            return true;
        case ids::kTemplateEditDeleteItem:
            deleteItem();
            return true;
        default:
            // Commands not listed here, OK among them, are left to the base dialog.
            return ListEditorDialog::command(event);
    }
}

// The item list follows every selection of the template list, the user's
// and the program's.
bool TemplateEditDialog::selected(IControlEvent& event) {
    if (event.controlId() == ids::kTemplateEditTemplateList) {
        const int line = templateList.selection();
        // After deleteTemplate nothing is selected; without this check such a state would ask for
        // the items at position 0.
        if (line != IListBox::notFound) fillItemList(line + 1);
    }
    return true;
}

TemplateMoveTargetDialog::TemplateMoveTargetDialog(IWindow* owner)
    : ListMoveDialog(ids::kTemplateMoveDialog, ids::kTemplateMoveList, owner,
                     "Bitte zuerst einen Eintrag in der Listbox selektieren.", moveItemTarget) {
    fillList();
    run(&targetList);
}

// The last place is not offered.
void TemplateMoveTargetDialog::fillList() {
    SetUpNumberedColumns(targetList);
    // Once moveItem has taken the item out of 99, 98 remain, so each offered place still lies
    // within the sequence.
    FillWithItems(targetList, moveItemTemplate, 1);
}

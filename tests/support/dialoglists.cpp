/*
 * Finds a dialog's list box by control id and reads its lines and selection or clicks a line with
 * real mouse events, giving empty results when the control is no list.
 */
#include "tests/support/dialoglists.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QtTest/QTest>

QListWidget* listOf(DialogDriver& d, int id) {
    return qobject_cast<QListWidget*>(d.control(id));
}

std::vector<std::string> linesOf(DialogDriver& d, int id) {
    std::vector<std::string> out;
    if (QListWidget* list = listOf(d, id))
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

int selectionOf(DialogDriver& d, int id) {
    QListWidget* list = listOf(d, id);
    if (!list || list->selectedItems().isEmpty()) return -1;
    return list->row(list->selectedItems().first());
}

void clickLine(DialogDriver& d, int id, int index) {
    QListWidget* list = listOf(d, id);
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count());
    // Must precede the click: visualItemRect() is in viewport coordinates, so a line scrolled out
    // of view would be clicked outside it.
    list->scrollToItem(list->item(index));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(index)).center());
}

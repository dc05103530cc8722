/*
 * Keeps one map from id to table for each table type and answers lookups from it. The add
 * functions store pointers into the spans they are given, not copies, so those arrays must stay
 * alive and in place as long as lookups are made.
 */
#include "platform/window/resource.h"

#include <map>

namespace res {
namespace {

template <class T>
std::map<int, const T*>& registry() {
    // Each T gets its own map, so a menu and a dialog can share an id. It is built on first use,
    // so tables can be added even during static initialisation.
    static std::map<int, const T*> tables;
    return tables;
}

template <class T>
void addAll(std::span<const T> items) {
    for (const T& item : items) registry<T>()[item.id] = &item;
}

template <class T>
const T* find(int id) {
    auto& tables = registry<T>();
    // Searching with find, not operator[], adds no entry for an unknown id.
    auto it = tables.find(id);
    return it == tables.end() ? nullptr : it->second;
}

}  // namespace

void addDialogs(std::span<const DialogTemplate> dialogs) {
    addAll(dialogs);
}
void addMenus(std::span<const MenuTemplate> menus) {
    addAll(menus);
}
void addAccelerators(std::span<const AcceleratorTable> tables) {
    addAll(tables);
}
void addStrings(std::span<const StringEntry> strings) {
    addAll(strings);
}
void addHelpTables(std::span<const HelpTable> tables) {
    addAll(tables);
}

const DialogTemplate* findDialog(int id) {
    return find<DialogTemplate>(id);
}
const MenuTemplate* findMenu(int id) {
    return find<MenuTemplate>(id);
}
const AcceleratorTable* findAccelerators(int id) {
    return find<AcceleratorTable>(id);
}
const char* findString(int id) {
    const StringEntry* entry = find<StringEntry>(id);
    return entry ? entry->text : nullptr;
}
const HelpTable* findHelpTable(int id) {
    return find<HelpTable>(id);
}

}  // namespace res

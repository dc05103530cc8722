#include "resources/resources.h"

#include "resources/tables.h"

// In the global namespace: the image collection's initialiser is declared
// where the macro stands.
static void RegisterImages() {
    IRESOURCE_INIT_IMAGES(images);
}

void LoadProgramResources() {
    res::addDialogs(resources::MainDialogs());
    res::addDialogs(resources::SmallDialogs());
    res::addDialogs(resources::EditorDialogs());
    res::addDialogs(resources::PrintDialogs());
    res::addMenus(resources::Menus());
    res::addAccelerators(resources::AcceleratorTables());
    res::addAccelerators(resources::EditorAccelerators());
    res::addStrings(resources::Strings());
    res::addHelpTables(resources::HelpTables());
    // The image collection is registered once, however often the tables are.
    static const bool imagesRegistered = (RegisterImages(), true);
    (void)imagesRegistered;
}

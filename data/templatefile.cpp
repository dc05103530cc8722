#include "data/templatefile.h"

#include "data/dbstream.h"
#include "platform/core/iexception.h"

void ReadTemplateFile(const IString& fileName, TemplateList& out) {
    IAsLayerException("ReadTemplateFile", [&] {
        dbstream stream(fileName.c_str(), dbstream::Mode::read);
        int count = 0;
        stream >> count;
        // A count larger than the file can hold needs no test of its own: the
        // loop keeps nothing per count and fails where the bytes run out.
        for (int i = 1; i <= count; ++i) {
            IString name;
            stream >> name;
            ILinkedSequence<NameRecord> items(kTemplateItems);
            for (int k = 1; k <= kTemplateItems; ++k) {
                IString item;
                stream >> item;
                items.addAsLast(NameRecord(item));
            }
            out.addAsLast(TemplateRecord(name, items));
        }
        stream.close();
    });
}

void WriteTemplateFile(const IString& fileName, const TemplateList& list) {
    // Refuse before anything is opened, so the old file is not even touched.
    for (const TemplateRecord& tpl : list)
        if (tpl.items.numberOfElements() < static_cast<std::size_t>(kTemplateItems))
            throw IInvalidRequest("template has fewer than 99 items", "WriteTemplateFile");
    IAsLayerException("WriteTemplateFile", [&] {
        dbstream stream(fileName.c_str(), dbstream::Mode::write);
        stream << static_cast<int>(list.numberOfElements());
        for (const TemplateRecord& tpl : list) {
            stream << tpl.name;
            for (int k = 1; k <= kTemplateItems; ++k)
                stream << tpl.items.elementAtPosition(static_cast<std::size_t>(k)).name;
        }
        stream.close();
    });
}

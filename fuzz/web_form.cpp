// Web-form texts and addresses from the add-ons on outside input: the input is loaded into an entry as a filled-in
// form, the entry then completes the same text (by name, and by position after its names are cleared), and the
// input split in two serves as address and wildcard mask.
#include "model/Info2Item.h"
#include "model/WebForm.h"
#include "model/WildcardMask.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_web_form";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size > (1 << 18))
        return 0;
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    TInfo2Item item;
    LoadFromWebForm(item, input);
    QString form = input;
    CompleteWebForm(item, form);
    item.LoginId.clear();
    item.PassId.clear();
    form = input;
    CompleteWebForm(item, form);

    const qsizetype half = input.size() / 2;
    const QString mask = input.left(half);
    const QString address = input.mid(half);
    MatchesMask(address, mask);
    item.SetURL(mask);
    item.URLs().Add(mask);
    IsURLMatches(item, address);
    return 0;
}

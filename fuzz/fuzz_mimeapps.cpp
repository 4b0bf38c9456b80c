// The user's mimeapps.list as the file associations read and edit it: any bytes read, a set value reads
// back, a second set changes nothing, and a removal leaves no line of the type.
// fuzz-links: app
#include "app/fileassoc/MimeAppsList.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzStartCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray file = FuzzBytes(data, size);
    const QString type = QStringLiteral("application/x-devavu7-pelmoravalvesizer");
    const QString value = QStringLiteral("devavu7.desktop");
    bool present = false;
    (void)FirstDesktopId(MimeAppsDefault(file, type, &present));

    const QByteArray set = SetMimeAppsDefault(file, type, value);
    if (MimeAppsDefault(set, type, &present) != value || !present) FuzzFault("a set default does not read back");
    if (SetMimeAppsDefault(set, type, value) != set) FuzzFault("setting the same default twice changes the file");

    const QByteArray removed = RemoveMimeAppsDefault(set, type);
    (void)MimeAppsDefault(removed, type, &present);
    if (present) FuzzFault("a removed default is still there");
    if (RemoveMimeAppsDefault(file, type).size() > file.size()) FuzzFault("a removal made the file longer");
    return 0;
}

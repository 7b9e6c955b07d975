#include "platform/private_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
// sddl.h needs the types windows.h declares.
#include <sddl.h>
#endif

namespace mirava {
namespace {

#ifdef Q_OS_WIN
// The text form (SID) of the user this process runs as; empty when unknown.
QString currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), '\0');
    QString sid;
    wchar_t* text = nullptr;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

// Creates the folder with an access list of its own, inherited by everything
// created in it: full access for the current user, SYSTEM and the
// Administrators, as Windows protects a user's profile, and for no one else.
// Nothing is inherited from the parent. SYSTEM must keep access: the tunnel
// service runs as SYSTEM and reads the tunnel configuration from here.
bool makeFolderForOwner(const QString& folder) {
    const QString sid = currentUserSid();
    if (sid.isEmpty())
        return false;
    const QString sddl = u"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;" % sid % u")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            reinterpret_cast<const wchar_t*>(sddl.utf16()), SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    const QString path = QDir::toNativeSeparators(folder);
    const bool made =
        CreateDirectoryW(reinterpret_cast<const wchar_t*>(path.utf16()), &attributes) != 0;
    LocalFree(descriptor);
    return made;
}
#else
bool makeFolderForOwner(const QString& folder) {
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    return QDir().mkdir(folder, ownerOnly);
}
#endif

} // namespace

bool createPrivateFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        return false;
    // Another process may create it in between; an existing folder is fine.
    return makeFolderForOwner(folder) || QFileInfo(folder).isDir();
}

QString folderWriteProblem(const QString& folder) {
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    if (!probe.open())
        return probe.errorString();
    if (probe.write("1", 1) != 1 || !probe.flush())
        return probe.errorString();
    return {};
}

void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

} // namespace mirava

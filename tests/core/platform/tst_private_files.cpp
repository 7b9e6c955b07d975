#include "platform/app_paths.h"
#include "platform/settings_store.h"
#include "support/temp_data_dir.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#ifdef Q_OS_WIN
#include <QStringList>
#include <windows.h>
// aclapi.h and sddl.h need the types windows.h declares.
#include <aclapi.h>
#include <sddl.h>
#endif

using namespace mirava;
using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_UNIX
// The permission bits of a file or folder, as the system reports them.
int modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}
#endif

#ifdef Q_OS_WIN
QString textOfSid(PSID sid) {
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return {};
    const QString result = QString::fromWCharArray(text);
    LocalFree(text);
    return result;
}

QString currentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray buffer(qsizetype(size), '\0');
    QString sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
        sid = textOfSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
    CloseHandle(token);
    return sid;
}

// Who may reach a file or folder: the SIDs of its access list's entries, each
// as "allow"/"deny" and whether it grants full access, sorted; "protected"
// first when nothing is inherited from the parent.
QStringList accessOf(const QString& path) {
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const QString native = QDir::toNativeSeparators(path);
    if (GetNamedSecurityInfoW(reinterpret_cast<const wchar_t*>(native.utf16()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr,
                              &descriptor) != ERROR_SUCCESS)
        return {u"unreadable"_s};
    QStringList entries;
    for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace))
            continue;
        const auto* header = static_cast<ACE_HEADER*>(ace);
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE) {
            const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
            const bool full = (allowed->Mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS;
            entries.append(u"allow "_s % (full ? u"full "_s : u"partial "_s) %
                           textOfSid(const_cast<DWORD*>(&allowed->SidStart)));
        } else {
            entries.append(u"other entry"_s);
        }
    }
    entries.sort();
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (GetSecurityDescriptorControl(descriptor, &control, &revision) &&
        (control & SE_DACL_PROTECTED))
        entries.prepend(u"protected"_s);
    LocalFree(descriptor);
    return entries;
}

// Full access for SYSTEM, the Administrators and the current user alone.
QStringList ownerSystemAndAdministrators() {
    QStringList entries{u"allow full S-1-5-18"_s, u"allow full S-1-5-32-544"_s,
                        u"allow full "_s % currentUserSid()};
    entries.sort();
    return entries;
}
#endif

} // namespace

// The data folder and the settings file hold personal data: only their owner
// may read them (on Windows also SYSTEM and the Administrators, as for every
// file in the user's profile).
class TestPrivateFiles : public QObject {
    Q_OBJECT
private slots:
#ifdef Q_OS_UNIX
    void createdDataFolderIsOwnerOnly() {
        QTemporaryDir root;
        const QString folder = root.filePath(u"parent/data"_s);
        const AppPaths paths(folder);
        QCOMPARE(modeOf(folder), 0700);
        // A folder that already existed keeps the mode its owner gave it.
        QVERIFY(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther |
                                                  QFile::ExeOther));
        const AppPaths again(folder);
        QCOMPARE(modeOf(folder), 0705);
    }

    void settingsFileIsOwnerOnly_data() {
        QTest::addColumn<QByteArray>("earlierFile");
        QTest::newRow("new file") << QByteArray();
        QTest::newRow("earlier file readable by all") << "{\"a\": \"1\"}"_ba;
    }
    void settingsFileIsOwnerOnly() {
        QFETCH(QByteArray, earlierFile);
        TempDataDir data;
        if (!earlierFile.isEmpty()) {
            data.writeSettingsFile(earlierFile);
            QVERIFY(::chmod(QFile::encodeName(data.settingsFilePath()).constData(), 0644) == 0);
        }
        const auto store = data.openSettings();
        waitForTask(store->setText(u"mirava_phone"_s, u"+7 900 000-00-00"_s));
        QCOMPARE(modeOf(data.settingsFilePath()), 0600);
    }

    // The folder of the settings file, gone since the start, comes back
    // owner-only with the next write.
    void settingsFolderCreatedByAWriteIsOwnerOnly() {
        TempDataDir data;
        const QString folder = data.filePath(u"profile"_s);
        const auto store = waitForTask(SettingsStore::open(folder + u"/settings.json"_s));
        waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(folder + u"/settings.json"_s), 0600);
    }

    void copyOfADamagedFileIsOwnerOnly() {
        TempDataDir data;
        data.writeSettingsFile("{\"mirava_name\": \"\xff\"}"_ba);
        QVERIFY(::chmod(QFile::encodeName(data.settingsFilePath()).constData(), 0644) == 0);
        const auto store = data.openSettings();
        QVERIFY(store->damagedFileKeptAt());
        QCOMPARE(modeOf(*store->damagedFileKeptAt()), 0600);
        QCOMPARE(modeOf(data.settingsFilePath()), 0600);
    }
#endif

#ifdef Q_OS_WIN
    void createdDataFolderAdmitsOnlyOwnerSystemAndAdministrators() {
        QTemporaryDir root;
        const QString folder = root.filePath(u"parent/data"_s);
        const AppPaths paths(folder);
        QCOMPARE(accessOf(folder), QStringList{u"protected"_s} + ownerSystemAndAdministrators());
        // The parent was only a missing parent: it keeps the access it inherits.
        QVERIFY(!accessOf(root.filePath(u"parent"_s)).contains(u"protected"_s));
    }

    // Files written in the data folder inherit its access list.
    void settingsFileInheritsTheFolderAccess() {
        TempDataDir data;
        const QString folder = data.filePath(u"profile"_s);
        const auto store = waitForTask(SettingsStore::open(folder + u"/settings.json"_s));
        waitForTask(store->setText(u"mirava_name"_s, u"Анна"_s));
        QCOMPARE(accessOf(folder + u"/settings.json"_s), ownerSystemAndAdministrators());
    }
#endif
};

QTEST_GUILESS_MAIN(TestPrivateFiles)
#include "tst_private_files.moc"

#pragma once

#include "foundation/decl/misctype.h"

#include "foundation/PelVersion.h"

#include <QString>
#include <array>
#include <cstdint>

// Version of this program, from the project version.
constexpr int cVersionMajor = PEL_VERSION_MAJOR;
constexpr int cVersionMinor = PEL_VERSION_MINOR;
constexpr int cVersionRelease = PEL_VERSION_PATCH;
constexpr int cVersionBuild = PEL_VERSION_BUILD;
extern const QString cProductVersion; // "7.0"
extern const QString cFileVersion;    // "7.0.0.0", the version of the program file

// Takes the lock of a database folder, held as the open Handle (> 0) with an
// OS file lock that other processes see; the file holds the holder's name and
// the time. When someone else holds it, tells the user who and since when,
// and gives Locked = true and Handle = -1. ReadOnlyNote adds the note that
// the database is opened read-only. Never raises.
void GetAndSetLockDB(const QString& LockFileName, bool ReadOnlyNote, bool& Locked, int& Handle);
// Releases a lock taken by GetAndSetLockDB.
void ReleaseLockDB(int& Handle);

// The write lock of GetAndSetLockDB on any open descriptor: an open-file-description lock over the whole file,
// which other descriptors and other processes see and which goes with the descriptor. Advisory: it keeps out
// copies of this program, not every program.
enum class TFileLockResult
{
    flTaken,
    flHeld,  // another descriptor holds it
    flFailed // the descriptor cannot be locked
};
TFileLockResult TryWriteLock(int fd);

// The user's full name, or the login name when there is none.
QString GetWindowsNetUserName();
// The login name of the current user; empty when it cannot be found.
QString GetWinUserName();

// Account information of a user, in the layout of the original platform's
// level-3 user record. Only the fields this system has a meaning for are
// filled; the rest stay empty or 0.
struct TUserInfo3
{
    QString usri3_name;
    QString usri3_password;
    std::uint32_t usri3_password_age = 0;
    std::uint32_t usri3_priv = 0;
    QString usri3_home_dir;
    QString usri3_comment;
    std::uint32_t usri3_flags = 0;
    QString usri3_script_path;
    std::uint32_t usri3_auth_flags = 0;
    QString usri3_full_name;
    QString usri3_usr_comment;
    QString usri3_parms;
    QString usri3_workstations;
    std::uint32_t usri3_last_logon = 0;
    std::uint32_t usri3_last_logoff = 0;
    std::uint32_t usri3_acct_expires = 0;
    std::uint32_t usri3_max_storage = 0;
    std::uint32_t usri3_units_per_week = 0;
    std::uint32_t usri3_logon_hours = 0;
    std::uint32_t usri3_bad_pw_count = 0;
    std::uint32_t usri3_num_logons = 0;
    QString usri3_logon_server;
    std::uint32_t usri3_country_code = 0;
    std::uint32_t usri3_code_page = 0;
    std::uint32_t usri3_user_id = 0;
    std::uint32_t usri3_primary_group_id = 0;
    QString usri3_profile;
    QString usri3_home_dir_drive;
    std::uint32_t usri3_password_expired = 0;
};
constexpr std::uint32_t NERR_Success = 0;
constexpr std::uint32_t NERR_UserNotFound = 2221;
// Fills Info for a local user (ServerName empty); NERR_UserNotFound and Info
// untouched for an unknown or empty user name.
std::uint32_t GetUserInfo(const QString& ServerName, const QString& UserName, TUserInfo3& Info);

// True: the system runs as its own program, not inside another host.
bool RunningInVCL();

// The ten key names of a version block's string table.
extern const std::array<const char*, 10> cVersionInfoKeys;

// The version of the running program's file, from the constants above (our
// files carry no version block); false and "-" for any other file.
bool GetVersionInfo(const QString& FileName, QString& ProductVersion, QString& FileVersion,
                    QString& ShortVersion);
bool GetVersionInfo(const QString& FileName, int& VersionNumber, int& Build, int& Release);

// "major.minor.release[.build]" as major * 1000 + minor, build and release;
// -1 for a part that is not readable.
void BuildNoToNumbers(const QString& BuildNo, int& VersionNumber, int& Build, int& Release);
// "a.b.c.d" from the 16-bit halves of the two words of a file version.
QString BuildNoToString(std::uint32_t MS, std::uint32_t LS);
// The build number without its last part.
QString ShortBuildNo(const QString& BuildNo);

// Both bounds included.
bool PointInRect(const TPoint& P, const TRect& R);

// Deletes a file, to the trash when asked; asks the user first when Confirm
// is set. True when the file is gone and nothing was cancelled.
bool FileDelete(const QString& FileName, bool ToRecycleBin, bool Confirm);

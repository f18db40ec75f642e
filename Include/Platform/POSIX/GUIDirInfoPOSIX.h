// CGUIDirInfoPOSIX: answers about one file-system entry through stat, lstat, access and the user databases.
#ifndef GUIDIRINFOPOSIX_H
#define GUIDIRINFOPOSIX_H

#include "GUIDirInfo.h"

class CGUIDirInfoPOSIX : public CGUIDirInfo
{
public:
    CGUIDirInfoPOSIX();
    CGUIDirInfoPOSIX(const uB_String& kFileName, const uB_String& kCurrentWorkingDirPath);
    CGUIDirInfoPOSIX(const CGUIDirInfoPOSIX& rkOther);
    CGUIDirInfoPOSIX& operator=(const CGUIDirInfoPOSIX& rkOther);
    ~CGUIDirInfoPOSIX() override;

    GUIFileTime_t GetTimeCreated() const override;
    GUIFileTime_t GetTimeLatestModified() const override;
    GUIFileTime_t GetTimeLatestRead() const override;
    // Access tests follow symbolic links and log nothing.
    uB_Bool CheckExist() const override;
    uB_String GetGroupName() const override;
    uB_UInt GetGroupID() const override;
    uB_String GetOwnerName() const override;
    uB_UInt GetOwnerID() const override;
    // The entry's own kind: links are not followed.
    uB_Bool IsDir() const override;
    uB_Bool IsFile() const override;
    uB_Bool IsSymLink() const override;
    uB_Bool IsHidden() const override;
    uB_Bool IsSystem() const override;
    uB_Bool IsExecutable() const override;
    uB_Bool IsReadable() const override;
    uB_Bool IsWritable() const override;
    uB_String ReadLink() const override;
    int64_t GetSize() const override;
    uB_Bool IsRoot() const override;

protected:
    // Status-change time for CreatedTime: POSIX keeps no creation time.
    GUIFileTime_t GetTime(FileTime_t eTime) const override;

private:
    uB_Bool Access(int iMode) const;
};

#endif

// CGUIImageCacheImpl: the image cache: loading within the budget, the two lists, access notification and the settings file.
#ifndef GUIIMAGECACHEIMPL_H
#define GUIIMAGECACHEIMPL_H

#include "GUIImageCache.h"

class CGfxWrap;

class CGUIImageCacheImpl : public CGUIImageCache
{
public:
    // The lists and policies of the types given; the caller has checked the types.
    CGUIImageCacheImpl(uB_UInt uiSize, ReplacementPolicyType_t eUsed, ReplacementPolicyType_t eFree);
    // Sets the budget to 0, which unloads what it can, warns about what is left and deletes both
    // policies with their lists.
    ~CGUIImageCacheImpl() override;

    // Throws CGUIException when the file cannot be opened, its content is wrong or it has no entry
    // for the screen; the cache is then left without policies and lists.
    uB_Bool ReadCacheSettingsFromFile(const uB_String& kPath) override;
    uB_UInt GetCurrentMemoryUsage() override;
    uB_UInt GetImageSize(const ImageResource_t& eImageID) override;
    uB_Bool FreeSpace(uB_UInt uiSpaceToFree) override;
    uB_Bool LoadImg(const uB_String& kPath, const ImageResource_t& eImageID) override;
    uB_Bool PreloadImg(const uB_String& kPath, const ImageResource_t& eImageID) override;
    void MarkAsUsed(const ImageResource_t& eImageID) override;
    void MarkAsFree(const ImageResource_t& eImageID) override;
    uB_Bool UnloadSpecificImage(const ImageResource_t& eImageID) override;
    void CopyCacheContents(CGUIImageCacheReplacementPolicy* pOldPolicy,
                           CGUIImageCacheReplacementPolicy* pNewPolicy) override;
    void NotifyImageAccessInternal(const ImageResource_t& eImageID) override;

    uB_UInt GetFreeListSize();
    uB_UInt GetUsedListSize();

private:
    CGUIImageCacheImpl(const CGUIImageCacheImpl&);
    CGUIImageCacheImpl& operator=(const CGUIImageCacheImpl&);

    uB_Bool HasLists() const { return m_pFreeListManager != nullptr && m_pUsedListManager != nullptr; }
    static CGfxWrap& Gfx();
    // Whether usage plus size stays within the budget, in 64 bits.
    uB_Bool Fits(uB_UInt uiSize);
    // Unloads one image, from the free list first; its size, 0 when none could go.
    uB_UInt UnloadImage();
    // The used list's Add, which makes the image the last accessed one.
    void AddToUsedList(const ImageResource_t& eImageID, uB_UInt uiSize);
    // Deletes both policies with their lists.
    void DropPolicies();
    // Steps 4 to 8 of reading the settings; throws on every failure.
    void ReadSettings(const uB_String& kPath);

    ImageResource_t m_eLastAccessedImage;
};

#endif

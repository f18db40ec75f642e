// CGUIFragmentContainer: shows the content of another dialog file inside a dialog.
#ifndef GUIFRAGMENTCONTAINER_H
#define GUIFRAGMENTCONTAINER_H

#include "GUICompositeObject.h"
#include "Utils/SafeGUIObjectPtr.h"

// Owns the loaded fragment: it is the only child, or, when the root object asks for snapshot
// use, it is drawn through a bitmap plane instead. A fragment that would contain the container
// again (its root's ID is an ancestor's, or its name is already being loaded) is refused, and the
// placeholder stays. Main thread only.
class CGUIFragmentContainer : public CGUICompositeObject
{
public:
    static const uB_Char* const XMLTAG_FRAGMENTFILENAME;

    CGUIFragmentContainer();
    CGUIFragmentContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                          const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIFragmentContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    ~CGUIFragmentContainer() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Refused while auto-size is on and a fragment is loaded.
    void SetWidth(const uB_Value& vX) override;
    void SetHeight(const uB_Value& vY) override;
    uB_Bool DoDraw() override;
    uB_Bool DoPostDraw() override;

    // Takes effect at the next LoadFragment (reading, or drawing while empty).
    void SetFragmentName(const uB_String& kName);
    const uB_String& GetFragmentName() const { return m_kFragmentName; }
    void SetAutoSize(const uB_Bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    uB_Bool GetAutoSize() const { return m_bAutoSize; }
    // Loads only when the name was set since the last load and is not empty.
    void LoadFragment();
    CGUIObject* GetContainedFragment() const { return m_kContainedFragment.get(); }
    uB_Bool GetUseSnapshot() const { return m_bUseSnapshot; }

private:
    void Init();
    void DeInit();
    // The fragment's root ID names an ancestor, or its name is being loaded further out.
    uB_Bool IsRecursion(const CGUIObject* pkFragment) const;
    void DrawPlaceholder() const;
    void DrawSnapshot();

    uB_String m_kFragmentName;
    uB_Bool m_bAutoSize;
    // Null as soon as the fragment is deleted, by the container or by whoever empties it.
    CSafeGUIObjectPtr m_kContainedFragment;
    uB_Bool m_bUseSnapshot;
    GUIBitmapPlaneID_t m_eBitmapPlaneID;
    uB_Bool m_bFragmentNameChanged;
};

#endif

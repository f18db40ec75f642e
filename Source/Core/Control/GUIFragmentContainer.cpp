// CGUIFragmentContainer: loading the fragment with the recursion guard, the placeholder, snapshot drawing and the stream record.
#include "Control/GUIFragmentContainer.h"

#include "GUI.h"
#include "GUIBitmapPlane.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

#include <algorithm>
#include <vector>

// The stream key for the fragment name, shared by ReadFromStream and WriteToStream.
const uB_Char* const CGUIFragmentContainer::XMLTAG_FRAGMENTFILENAME = "FragmentFileName";

namespace
{
const uB_Char* const cpcFragmentTag = "GUIFragmentContainer";
// Written as version 1; the reader accepts versions down to 0.
const uB_UInt cuiFragmentClassVersion = 1;

// The names whose loading is under way, outermost first. While a dialog file is read, the
// container being read has no parent yet, so the ancestor test alone cannot see that a file
// names itself (directly or through others).
std::vector<uB_String>& NamesBeingLoaded()
{
    // A function-local static is built on first use, so the list exists before any load, whatever
    // the order of static initialization.
    static std::vector<uB_String> s_akNames;
    return s_akNames;
}

// Keeps the name on the list while the load runs, also when it throws.
class CLoadingName
{
public:
    // Pushes and pops pair strictly, so loads nest like a stack. Copying is deleted so that one
    // guard can never pop twice.
    explicit CLoadingName(const uB_String& kName) { NamesBeingLoaded().push_back(kName); }
    ~CLoadingName() { NamesBeingLoaded().pop_back(); }
    CLoadingName(const CLoadingName&) = delete;
    CLoadingName& operator=(const CLoadingName&) = delete;
};
}  // namespace

CGUIFragmentContainer::CGUIFragmentContainer() : CGUICompositeObject()
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                             const uB_Value& vWidth, const uB_Value& vHeight,
                                             const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIFragmentContainer::CGUIFragmentContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                             const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

CGUIFragmentContainer::~CGUIFragmentContainer()
{
    DeInit();
}

// Starts with no name and no fragment. The changed flag is false, so nothing loads until
// SetFragmentName.
void CGUIFragmentContainer::Init()
{
    SetXMLTag(cpcFragmentTag);
    m_kFragmentName = uB_String();
    m_bAutoSize = false;
    m_kContainedFragment = nullptr;
    m_bUseSnapshot = false;
    m_eBitmapPlaneID = 0;
    m_bFragmentNameChanged = false;
}

// The holder is cleared before the old object is deleted. With no fragment held, the delete does
// nothing.
void CGUIFragmentContainer::DeInit()
{
    CGUIObject* pkFragment = m_kContainedFragment.get();
    m_kContainedFragment = nullptr;
    delete pkFragment;
}

// Only marks the name for loading. The load itself happens in LoadFragment, called from DoDraw or
// ReadFromStream, and setting the same name again still reloads.
void CGUIFragmentContainer::SetFragmentName(const uB_String& kName)
{
    m_kFragmentName = kName;
    m_bFragmentNameChanged = true;
    InvalidateArea();
}

void CGUIFragmentContainer::SetWidth(const uB_Value& vX)
{
    // With auto size and a held fragment, outside size changes are ignored. LoadFragment calls the
    // base setters to get past this.
    if (m_bAutoSize && m_kContainedFragment.get() != nullptr)
        return;
    CGUICompositeObject::SetWidth(vX);
}

void CGUIFragmentContainer::SetHeight(const uB_Value& vY)
{
    if (m_bAutoSize && m_kContainedFragment.get() != nullptr)
        return;
    CGUICompositeObject::SetHeight(vY);
}

// Walks the ancestors comparing IDs. A fragment with NO_HANDLE never counts as recursion.
uB_Bool CGUIFragmentContainer::IsRecursion(const CGUIObject* pkFragment) const
{
    const ObjectHandle_t eID = pkFragment->GetID();
    if (eID != NO_HANDLE)
        for (const CGUIObject* pkAncestor = GetParent(); pkAncestor != nullptr; pkAncestor = pkAncestor->GetParent())
            if (pkAncestor->GetID() == eID)
                return true;
    return false;
}

void CGUIFragmentContainer::LoadFragment()
{
    // Without a root object there is nobody to load dialogs.
    if (!m_bFragmentNameChanged || m_kFragmentName.IsEmpty() || !CGUI::IsCreated())
        return;
    // The flag is cleared before loading, so a failed load is not retried on every draw. It runs
    // again only after the name is set anew.
    m_bFragmentNameChanged = false;
    // The old fragment goes first, so a failed load leaves none held.
    DeInit();

    const std::vector<uB_String>& akLoading = NamesBeingLoaded();
    CGUIObject* pkFragment = nullptr;
    // A name already on the list is not loaded again. The fragment then stays empty and the
    // recursion branch below runs.
    if (std::find(akLoading.begin(), akLoading.end(), m_kFragmentName) == akLoading.end())
    {
        // The name stays on the list while LoadDialog runs, so containers inside the loaded dialog
        // that name it again are caught.
        CLoadingName kGuard(m_kFragmentName);
        pkFragment = CGUI::GetInstance().LoadDialog(m_kFragmentName, m_bUseSnapshot, m_eBitmapPlaneID);
        // A failed load returns without a log and keeps the snapshot settings.
        if (pkFragment == nullptr)
            return;
        if (!IsRecursion(pkFragment))
            m_kContainedFragment = pkFragment;
        else
            delete pkFragment;
    }
    // Reached after a name-list hit or an ancestor match. Snapshot mode is switched off so that
    // DoDraw falls back to the placeholder.
    if (m_kContainedFragment.get() == nullptr)
    {
        m_bUseSnapshot = false;
        m_eBitmapPlaneID = 0;
        GUI_LOG_ERROR("CGUIFragmentContainer::SetFragmentName: Recursion detected.\n");
        return;
    }

    // In snapshot mode the fragment is not made a child; it is shown through the bitmap plane.
    // Otherwise it replaces all existing children.
    if (!m_bUseSnapshot)
    {
        RemoveAllChildren();
        m_kContainedFragment->SetParent(this);
        InvalidateArea();
    }
    // The base setters are used because this class's own overrides would refuse now that a
    // fragment is held.
    if (m_bAutoSize)
    {
        CGUICompositeObject::SetWidth(m_kContainedFragment->GetWidth());
        CGUICompositeObject::SetHeight(m_kContainedFragment->GetHeight());
    }
}

// A filled rectangle crossed by both diagonals: the first line runs from top-left to bottom-right,
// the second from top-right to bottom-left.
void CGUIFragmentContainer::DrawPlaceholder() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetAbsRect();
    rkGfx.SetForegroundColor(0x44, 0xFF, 0x11, 255);
    rkGfx.FilledRect(kArea);
    rkGfx.SetForegroundColor(0xFF, 0x66, 0xAA, 255);
    rkGfx.SetLineWidth(2.0f);
    rkGfx.Line(kArea);
    rkGfx.Line(CGUIRect(kArea.GetX2(), kArea.GetY1(), kArea.GetX1(), kArea.GetY2()));
}

void CGUIFragmentContainer::DrawSnapshot()
{
    if (m_eBitmapPlaneID == 0)
    {
        GUI_LOG_DEBUG("CGUIFragmentContainer::DoDraw: bitmapplane not set.\n");
        return;
    }
    CGUIBitmapPlane& rkPlane = CGUIComponentManager::GetInstance().GetGfxWrap().GetBitmapPlane(m_eBitmapPlaneID);
    // The plane's position is saved here and restored after drawing. Its size comes from the
    // fragment and its alpha from the container.
    const uB_Value vOldX = rkPlane.GetXPos2D();
    const uB_Value vOldY = rkPlane.GetYPos2D();
    rkPlane.SetPos2D(GetAbsXPos(), GetAbsYPos() - 0.5f);
    rkPlane.SetWidth(m_kContainedFragment->GetWidth(), false);
    rkPlane.SetHeight(m_kContainedFragment->GetHeight(), false);
    rkPlane.SetAlphaValue(GetAlpha());
    rkPlane.DoDraw();
    rkPlane.SetPos2D(vOldX, vOldY);
}

uB_Bool CGUIFragmentContainer::DoDraw()
{
    // The first load happens when a name is set but nothing is held yet.
    if (!m_kFragmentName.IsEmpty() && m_kContainedFragment.get() == nullptr)
        LoadFragment();
    if (m_bUseSnapshot)
    {
        // In snapshot mode the flag is forced, so the fragment is deleted and loaded again on
        // every draw.
        m_bFragmentNameChanged = true;
        LoadFragment();
        m_bFragmentNameChanged = false;
    }
    // When the fragment is a child, nothing is drawn here; it draws itself as a child.
    if (m_kContainedFragment.get() == nullptr)
        DrawPlaceholder();
    else if (m_bUseSnapshot)
        DrawSnapshot();
    return true;
}

uB_Bool CGUIFragmentContainer::DoPostDraw()
{
    // Only snapshot mode labels the container. The name is centred on a translucent box with a
    // 10-pixel margin: for width 200 and text 80, the text starts 60 in.
    if (!m_bUseSnapshot || m_kFragmentName.IsEmpty())
        return true;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.SetFont(FNT_DEFAULT);
    uB_Value vW = 0.0f;
    uB_Value vH = 0.0f;
    rkGfx.RequiredSpace(&m_kFragmentName, vW, vH);
    const uB_Value vX = (GetWidth() - vW) * 0.5f + GetAbsXPos();
    const uB_Value vY = (GetHeight() - vH) * 0.5f + GetAbsYPos();
    rkGfx.SetForegroundColor(0xFF, 0xFF, 0xFF, 64);
    rkGfx.FilledRect(CGUIRect(vX - 10.0f, vY - 10.0f, vX + vW + 10.0f, vY + vH + 10.0f));
    rkGfx.SetForegroundColor(0, 0, 0, 64);
    rkGfx.Text(vX, vY, &m_kFragmentName);
    return true;
}

void CGUIFragmentContainer::ReadFromStream()
{
    // The old fragment is deleted before the base class reads the children.
    ReadStreamingHeader(cuiFragmentClassVersion, 0);
    DeInit();
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcFragmentTag);
    // SetFragmentName sets the changed flag, and auto size is applied before the load, so the
    // LoadFragment at the end loads and sizes the fragment.
    SetFragmentName(rkReader.ReadString(XMLTAG_FRAGMENTFILENAME));
    SetAutoSize(rkReader.ReadBool("AutoSize"));
    rkReader.DeleteCommentTag(uB_String("/") + cpcFragmentTag);
    LoadFragment();
}

void CGUIFragmentContainer::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_FRAGMENTCONTAINER, cuiFragmentClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcFragmentTag);
    rkWriter.WriteString(m_kFragmentName, XMLTAG_FRAGMENTFILENAME);
    rkWriter.WriteBool(m_bAutoSize, "AutoSize");
    rkWriter.WriteCommentTag(uB_String("/") + cpcFragmentTag);
    WriteStreamingFooter(bWriteClassID);
}

// CGUILayerContainer: switching the drawing target to the layer and back, the layer's visible region, the placeholder and the stream record.
#include "Control/GUILayerContainer.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxEnv.h"
#include "GfxWrap.h"

namespace
{
// Tag that opens and closes the container's part of a stream record.
const uB_Char* const cpcLayerTag = "GUILayerContainer";
// Version 3 adds the opening and closing tags and version 2 the clipping flag. ReadFromStream
// handles older records by skipping what they lack.
const uB_UInt cuiLayerClassVersion = 3;

// Sizes and positions of a layer are whole pixels; a negative value counts as none.
uB_UInt ToLayerSize(uB_Value v)
{
    // Truncates toward zero: -3.5 gives 0 and 120.9 gives 120.
    return v > 0.0f ? static_cast<uB_UInt>(v) : 0u;
}
}  // namespace

CGUILayerContainer::CGUILayerContainer() : CGUICompositeObject()
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID)
{
    Init();
}

// Hides the layer and unbinds this object from its ID, so the environment keeps no pointer to the
// destroyed container.
CGUILayerContainer::~CGUILayerContainer()
{
    CGfxEnv* pkEnv = Env();
    if (pkEnv != nullptr)
    {
        pkEnv->SetLayerVisible(m_uiLayerID, false);
        pkEnv->SetObjectForLayerID(m_uiLayerID, nullptr);
    }
}

// Null when the component manager has no graphics environment; every caller here checks for that.
CGfxEnv* CGUILayerContainer::Env()
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    return rk.HasGfxEnv() ? &rk.GetGfxEnv() : nullptr;
}

void CGUILayerContainer::Init()
{
    SetXMLTag(cpcLayerTag);
    m_bLayerActive = false;
    m_uiLayerID = 0;
    m_bUserContent = false;
    m_bApplyClipping = false;
    m_vRenderingXPos = 0.0f;
    m_vRenderingYPos = 0.0f;
    m_uiCurrentActiveLayer = 0;
    // Binds the layer at once if the environment already knows the ID.
    CheckLayerID();
}

void CGUILayerContainer::SetLayerID(const uB_UInt& uiLayerID)
{
    // The same ID returns early, so the existing binding is not dropped.
    if (uiLayerID == m_uiLayerID)
        return;
    CGfxEnv* pkEnv = Env();
    // The old ID is unbound before the switch, so it no longer refers to this container.
    if (pkEnv != nullptr)
        pkEnv->SetObjectForLayerID(m_uiLayerID, nullptr);
    m_uiLayerID = uiLayerID;
    CheckLayerID();
}

// Only an ID the environment has a configuration for, and which is not the main layer, marks the
// layer active and binds this object to it.
void CGUILayerContainer::CheckLayerID()
{
    CGfxEnv* pkEnv = Env();
    if (pkEnv == nullptr || pkEnv->IsNull())
        return;
    LayerConfiguration_t kConfig;
    if (pkEnv->GetLayerConfigForID(m_uiLayerID, kConfig) && !kConfig.m_bMainLayer)
    {
        m_bLayerActive = true;
        pkEnv->SetObjectForLayerID(m_uiLayerID, this);
    }
}

void CGUILayerContainer::SetInvisible(const uB_Bool& bInvisible)
{
    // The layer's visibility follows the object's own, read back after the base class has applied
    // it.
    CGUIObject::SetInvisible(bInvisible);
    CGfxEnv* pkEnv = Env();
    if (pkEnv != nullptr)
        pkEnv->SetLayerVisible(m_uiLayerID, !IsInvisible());
}

void CGUILayerContainer::HandleDraw(const CGUIRect& kClipRect)
{
    if (IsInvisible())
        return;
    CGfxEnv* pkEnv = Env();
    // With clipping, children draw within the given clip rect, and the layer shows only the part
    // of the container that lies inside every ancestor's rectangle.
    if (m_bApplyClipping)
    {
        CGUICompositeObject::HandleDraw(kClipRect);
        if (pkEnv == nullptr)
            return;
        // Example: a container at (100,100)-(300,200) under a parent at (0,0)-(250,400) gives
        // (100,100)-(250,200). The layer then shows 150 by 100 at offset (0,0) within the
        // container.
        CGUIRect kVisible = GetAbsRect();
        for (const CGUIObject* pkAncestor = GetParent(); pkAncestor != nullptr; pkAncestor = pkAncestor->GetParent())
            kVisible.InterSect(pkAncestor->GetAbsRect());
        if (kVisible.IsComprehensive())
        {
            pkEnv->SetLayerVisibleSize(m_uiLayerID, ToLayerSize(kVisible.GetWidth()), ToLayerSize(kVisible.GetHeight()));
            pkEnv->SetLayerVisiblePos(m_uiLayerID, static_cast<uB_Int>(kVisible.GetX1() - GetAbsXPos()),
                                      static_cast<uB_Int>(kVisible.GetY1() - GetAbsYPos()));
        }
        else
            pkEnv->SetLayerVisibleSize(m_uiLayerID, 0, 0);
        return;
    }
    // Without clipping, children draw clipped to the container's own rect, and the whole layer is
    // shown from its origin unless the ID names the main layer.
    CGUICompositeObject::HandleDraw(GetAbsRect());
    if (pkEnv != nullptr && !pkEnv->IsMainLayer(m_uiLayerID))
    {
        pkEnv->SetLayerVisibleSize(m_uiLayerID, ToLayerSize(GetWidth()), ToLayerSize(GetHeight()));
        pkEnv->SetLayerVisiblePos(m_uiLayerID, 0, 0);
    }
}

void CGUILayerContainer::DrawPlaceholder() const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const CGUIRect kArea = GetAbsRect();
    rkGfx.SetForegroundColor(0x88, 0x88, 0x88, 255);
    rkGfx.FilledRect(kArea);
    rkGfx.SetForegroundColor(0xFF, 0x00, 0x00, 255);
    rkGfx.Line(kArea);
}

uB_Bool CGUILayerContainer::DoDraw()
{
    // The active layer and rendering offset are saved so DoPostDraw can restore them once the
    // children have drawn into the layer.
    m_uiCurrentActiveLayer = 0;
    const uB_Bool bResult = CGUIObject::DoDraw();
    CGfxEnv* pkEnv = Env();
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (pkEnv != nullptr)
    {
        m_uiCurrentActiveLayer = pkEnv->GetActiveLayerID();
        rkGfx.GetRenderingOffset(m_vRenderingXPos, m_vRenderingYPos);
        if (pkEnv->SetActiveLayerID(m_uiLayerID, true))
        {
            pkEnv->SetLayerVisible(m_uiLayerID, true);
            pkEnv->SetGlobalAlpha(rkGfx.GetGlobalAlpha());
            // Shifts rendering by the container's negative position so absolute coordinates land
            // in the layer: a child at (120,80) in a container at (100,50) draws at (20,30).
            rkGfx.SetRenderingOffset(-GetAbsXPos(), -GetAbsYPos());
        }
    }
    // The placeholder is drawn when the layer cannot be shown but user content is expected in it.
    const uB_Bool bUsable = pkEnv != nullptr && !pkEnv->IsNull() && m_bLayerActive;
    if (!bUsable && m_bUserContent)
        DrawPlaceholder();
    return bResult;
}

uB_Bool CGUILayerContainer::DoPostDraw()
{
    CGfxEnv* pkEnv = Env();
    if (pkEnv != nullptr)
    {
        // Restores the layer and offset saved in DoDraw, before the base class finishes the
        // post-draw step.
        pkEnv->SetActiveLayerID(m_uiCurrentActiveLayer, false);
        CGUIComponentManager::GetInstance().GetGfxWrap().SetRenderingOffset(m_vRenderingXPos, m_vRenderingYPos);
    }
    return CGUICompositeObject::DoPostDraw();
}

void CGUILayerContainer::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiLayerClassVersion, 0);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(cpcLayerTag);
    // SetLayerID rebinds at once, unbinding the ID held before the record.
    SetLayerID(static_cast<uB_UInt>(rkReader.ReadInt("LayerID")));
    m_bUserContent = rkReader.ReadBool("UserContent");
    if (uiVersion >= 2)
        m_bApplyClipping = rkReader.ReadBool("ApplyClipping");
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(uB_String("/") + cpcLayerTag);
    // A loaded layer starts hidden.
    CGfxEnv* pkEnv = Env();
    if (pkEnv != nullptr)
        pkEnv->SetLayerVisible(m_uiLayerID, false);
}

void CGUILayerContainer::WriteToStream(uB_Bool bWriteClassID)
{
    // Always writes version 3, with both tags and the clipping flag.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LAYERCONTAINER, cuiLayerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcLayerTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiLayerID), "LayerID");
    rkWriter.WriteBool(m_bUserContent, "UserContent");
    rkWriter.WriteBool(m_bApplyClipping, "ApplyClipping");
    rkWriter.WriteCommentTag(uB_String("/") + cpcLayerTag);
    WriteStreamingFooter(bWriteClassID);
}

// Helpers that the controls share: holding one resource request per ID, two-digit numbers, and colour slots read in old or new stream form.
#ifndef GUICONTROLHELPERS_P_H
#define GUICONTROLHELPERS_P_H

#include "GUIColorPropertyObserver.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GfxWrap.h"
#include "uB_String.h"

namespace GUIControlHelpers
{
// Replaces the held image: the new one is requested before the old one is given back, so that
// the held ID and the request always go together; the dummy ID is never counted.
inline void ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eNew)
{
    if (reHeld == eNew)
        return;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestImageResource(eNew);
    const ImageResource_t eOld = reHeld;
    reHeld = eNew;
    rkResources.FreeImageResource(eOld);
}

inline void ReplaceFont(FontResource_t& reHeld, const FontResource_t& eNew)
{
    if (reHeld == eNew)
        return;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestFontResource(eNew);
    const FontResource_t eOld = reHeld;
    reHeld = eNew;
    rkResources.FreeFontResource(eOld);
}

// The image's size; 0 while no graphics wrapper exists (a control made and read without a screen).
inline uB_UInt ImageWidth(const ImageResource_t& eID)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasGfxWrap() ? rkManager.GetGfxWrap().GetImgWidth(eID) : 0;
}

inline uB_UInt ImageHeight(const ImageResource_t& eID)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasGfxWrap() ? rkManager.GetGfxWrap().GetImgHeight(eID) : 0;
}

// The colour as the wrapper's foreground colour, its alpha scaled by the global alpha factor.
inline void SetScaledForeground(CGfxWrap& rkGfx, uB_UInt uiColor)
{
    const double dAlpha = static_cast<double>(uiColor >> 24) * rkGfx.GetGlobalAlphaFactor();
    const uB_UInt uiAlpha = dAlpha <= 0.0 ? 0u : dAlpha >= 255.0 ? 255u : static_cast<uB_UInt>(dAlpha);
    rkGfx.SetForegroundColor((uiColor & 0x00FFFFFFu) | (uiAlpha << 24));
}

// "07" for 7, "12" for 12.
inline uB_String TwoDigits(uB_UInt uiValue)
{
    return uiValue <= 9 ? uB_String("0") + uB_String(uiValue) : uB_String(uiValue);
}

// A colour slot from a stream: colour or property from uiFirstColorVersion on, a plain
// hexadecimal colour before.
inline void ReadColorSlot(CGUIColorPropertyObserver& rkSlots, uB_UInt uiIndex, const uB_Char* pcTag,
                          uB_UInt uiVersion, uB_UInt uiFirstColorVersion)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    if (uiVersion >= uiFirstColorVersion)
        rkSlots.SetColorProperty(uiIndex, rkReader.ReadColor(pcTag));
    else
        rkSlots.SetColorProperty(uiIndex, rkReader.ReadHex(pcTag));
}
}  // namespace GUIControlHelpers

#endif

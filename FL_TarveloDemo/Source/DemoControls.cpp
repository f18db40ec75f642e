/*
 * Wires the Controls dialog's widgets together through observers. A horizontal slider feeds
 * ObsvProgressImg, which copies the value into a radial bar and picks a button image by value
 * band. Three colour sliders feed ObsvGeometry, which rewrites one byte of a shape's colour per
 * update. DemoControls itself writes a range slider's two values into a text field and steps a
 * segment bar on API calls. Init runs DeInit first, finds the controls and creates the observers;
 * DeInit, also run by the destructor, deletes them and detaches the range slider.
 */
#include "DemoControls.h"

#include "Control/GUIText.h"
#include "GUITrace.h"
#include "GUIValue.h"

ObsvProgressImg::ObsvProgressImg(CGUIRadialProgressBar* pkProgressBar, CGUIImage* pkImage, CGUIBaseSlider* pkSlider)
{
    // Stored even when null; OnNotification checks each target before use.
    m_pkTargetObject = pkProgressBar;
    m_pkTargetImageObject = pkImage;
    if (pkSlider != nullptr)
        AttachTo(pkSlider, this);
    else
        GUI_LOG_ERROR(uB_String("SLIDER_OBSERVER: Slider is missing\n"));
}

// Three bands: below 75 gives gray, above 225 gives blue, and 75 to 225 inclusive gives green, so
// 225 is green and 226 is blue.
ImageResource_t ObsvProgressImg::ImageForValue(uB_Value vValue)
{
    if (vValue < 75)
        return IMG_ROUND_BUTTON_STD_GRAY;
    if (vValue > 225)
        return IMG_ROUND_BUTTON_HOVER_BLUE;
    return IMG_ROUND_BUTTON_PRESSED_GREEN;
}

void ObsvProgressImg::OnNotification(const CGUIValue& kObservedValue, const CGUIObject*, uB_UInt, uB_UInt)
{
    CGUIRadialProgressBar* pkBar = m_pkTargetObject;
    if (pkBar == nullptr)
        return;
    const uB_Value vValue = kObservedValue.ToValue();
    // The bar is set before the image is checked, so a missing image still lets the bar follow the
    // slider.
    pkBar->SetValue(CGUIValue(static_cast<double>(vValue)));
    pkBar->InvalidateArea();
    CGUIImage* pkImage = m_pkTargetImageObject;
    if (pkImage == nullptr)
    {
        GUI_LOG_ERROR(uB_String("SLIDER_OBSERVER: IMAGE COULD NOT BE FOUND\n"));
        return;
    }
    pkImage->SetImage(ImageForValue(vValue), false);
    pkImage->InvalidateArea();
}

ObsvGeometry::ObsvGeometry(CGUIBaseSlider* pkSliderR, CGUIBaseSlider* pkSliderG, CGUIBaseSlider* pkSliderB,
                           CGUIGeometryObject* pkGeometry)
{
    m_pkGeometry = pkGeometry;
    m_pkSliderRed = pkSliderR;
    m_pkSliderGreen = pkSliderG;
    m_pkSliderBlue = pkSliderB;
    CGUIBaseSlider* const apkSliders[] = {pkSliderR, pkSliderG, pkSliderB};
    for (CGUIBaseSlider* pkSlider : apkSliders)
        AttachTo(pkSlider, this);
    // Run once per slider, each call naming that slider as the updated object, so the colour takes
    // up all three current positions before any slider moves.
    for (CGUIBaseSlider* pkSlider : apkSliders)
        OnNotification(CGUIValue(), pkSlider, 0, 0);
}

void ObsvGeometry::OnNotification(const CGUIValue&, const CGUIObject* pkUpdatedObject, uB_UInt, uB_UInt)
{
    CGUIGeometryObject* pkShape = m_pkGeometry;
    if (pkUpdatedObject == nullptr || pkShape == nullptr)
        return;
    const struct
    {
        CGUIBaseSlider* m_pkSlider;
        uB_UInt m_uiShift;
    } akChannels[] = {{m_pkSliderRed, 16}, {m_pkSliderGreen, 8}, {m_pkSliderBlue, 0}};
    uB_UInt uiColor = pkShape->GetColor();
    for (const auto& rkChannel : akChannels)
    {
        if (rkChannel.m_pkSlider == nullptr || pkUpdatedObject != rkChannel.m_pkSlider)
            continue;
        const uB_UInt uiByte = static_cast<uB_UInt>(rkChannel.m_pkSlider->GetRange().GetValue()) & 0xFF;
        // Clears the channel's byte and ORs the new one in: colour 0x00FF00FF with the green
        // slider at 0x80 becomes 0x00FF80FF.
        uiColor = (uiColor & ~(0xFFu << rkChannel.m_uiShift)) | (uiByte << rkChannel.m_uiShift);
        pkShape->SetColor(uiColor);
        break;
    }
    pkShape->InvalidateArea();
}

DemoControls::DemoControls() : m_pkProgressImg(nullptr), m_pkGeometryObserver(nullptr) {}

DemoControls::~DemoControls() { DeInit(); }

void DemoControls::Init()
{
    // Deleting first means a repeated Init replaces the earlier observers rather than adding a
    // second set.
    DeInit();
    m_pkDialog = FindDialog(DLG_CONTROLS);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;
    CGUIBaseSlider* pkSlider = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_HORIZONTAL);
    m_pkProgressImg = new ObsvProgressImg(FindControl<CGUIRadialProgressBar>(pkDialog, PROGRESS_HORIZONTAL),
                                          FindControl<CGUIImage>(pkDialog, IMG_CHANGE), pkSlider);
    if (pkSlider != nullptr)
        pkSlider->SetValue(CGUIValue(50));

    m_pkGeometry = FindControl<CGUIGeometryObject>(pkDialog, GEO_COLOR);
    m_pkSliderRed = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_R);
    m_pkSliderGreen = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_G);
    m_pkSliderBlue = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_B);
    // Without the shape no colour observer is made, though the sliders are still kept for
    // SetColor.
    if (m_pkGeometry.get() != nullptr)
        m_pkGeometryObserver = new ObsvGeometry(m_pkSliderRed, m_pkSliderGreen, m_pkSliderBlue, m_pkGeometry);

    m_pkRangeSlider = FindControl<CGUIRangeSlider>(pkDialog, OBJ_RANGESLIDER);
    m_pkRangeText = FindControl<CGUIBaseTextField>(pkDialog, OBJ_RANGE_TEXT);
    if (m_pkRangeSlider.get() != nullptr && m_pkRangeText.get() != nullptr)
    {
        // Fills the text once from the current range before attaching, so it is right before the
        // first move.
        OnNotification(CGUIValue(), m_pkRangeSlider, 0, 0);
        AttachTo(m_pkRangeSlider, this);
    }
    m_pkSegmentBar = FindControl<CGUISegmentBar>(pkDialog, OBJ_SEGMENT_BAR);
}

void DemoControls::DeInit()
{
    DeleteAndNull(m_pkProgressImg);
    DeleteAndNull(m_pkGeometryObserver);
    DetachFrom(m_pkRangeSlider, this);
}

// Moves the sliders to the bytes of uiColor instead of writing the shape, which GetColor reads;
// 0x00336699 sets red 0x33, green 0x66 and blue 0x99.
void DemoControls::SetColor(const uB_UInt& uiColor)
{
    const struct
    {
        CGUIBaseSlider* m_pkSlider;
        uB_UInt m_uiShift;
    } akChannels[] = {{m_pkSliderRed, 16}, {m_pkSliderGreen, 8}, {m_pkSliderBlue, 0}};
    for (const auto& rkChannel : akChannels)
        if (rkChannel.m_pkSlider != nullptr)
            rkChannel.m_pkSlider->SetValue(CGUIValue((uiColor >> rkChannel.m_uiShift) & 0xFFu));
}

uB_UInt DemoControls::GetColor() const
{
    const CGUIGeometryObject* pkShape = m_pkGeometry;
    return pkShape != nullptr ? pkShape->GetColor() : 0;
}

void DemoControls::OnNotification(const CGUIValue&, const CGUIObject* pkUpdatedObject, uB_UInt, uB_UInt)
{
    CGUIRangeSlider* pkRange = m_pkRangeSlider;
    CGUIBaseTextField* pkText = m_pkRangeText;
    if (pkRange == nullptr || pkUpdatedObject != pkRange || pkText == nullptr || pkText->GetLabel() == nullptr)
        return;
    // Text reads low, a dash, then high, for example "20 - 80".
    pkText->GetLabel()->SetTextString(uB_String(pkRange->GetRange().GetValue()) + " - " +
                                      uB_String(pkRange->GetRange2().GetValue()));
    pkText->InvalidateArea();
}

void DemoControls::HandleCallAPI(const uB_String& kAPI, uB_String)
{
    CGUISegmentBar* pkBar = m_pkSegmentBar;
    if (pkBar == nullptr)
        return;
    const uB_Int iValue = pkBar->GetRange().GetValue();
    // DecSegment stops at 0 and IncSegment at the maximum, so at maximum 5 and value 5 IncSegment
    // does nothing; other API names are ignored.
    if (kAPI == uB_String("DecSegment"))
    {
        if (iValue >= 1)
            pkBar->SetValue(CGUIValue(iValue - 1));
    }
    else if (kAPI == uB_String("IncSegment"))
    {
        if (iValue < pkBar->GetRange().GetMaxValue())
            pkBar->SetValue(CGUIValue(iValue + 1));
    }
}

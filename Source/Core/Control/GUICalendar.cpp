// CGUICalendar: date arithmetic, month layout, day selection, swipes, names, drawing and the stream format of the calendar.
#include "Control/GUICalendar.h"

#include "GUIControlHelpers_p.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUILocalisationHandler.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// Version written by WriteToStream. ReadFromStream accepts records from cuiMinStreamVersion up to
// this one; ShowWeekDays is present from version 3 and the name tables from version 4.
const uB_UInt cuiStreamVersion = 4;
const uB_UInt cuiMinStreamVersion = 1;
// Upper bound for a year read from a stream. A larger stored year is cut down to this value rather
// than rejected.
const uB_UInt cuiMaxStreamYear = 3000;
const uB_UInt cuiNOFMonths = 12;
const uB_UInt cuiNOFDays = 7;

// Init copies these defaults into the name tables. Index 0 is the first month, and the day names
// start at the weekday that CalcWeekdayFromDate numbers 0.
const uB_String akDefaultMonthNames[cuiNOFMonths] = {
    uB_String("January"), uB_String("February"), uB_String("March"),     uB_String("April"),
    uB_String("May"),     uB_String("June"),     uB_String("July"),      uB_String("August"),
    uB_String("September"), uB_String("October"), uB_String("November"), uB_String("December")};
const uB_String akDefaultDayNames[cuiNOFDays] = {uB_String("S"), uB_String("M"), uB_String("T"), uB_String("W"),
                                                 uB_String("T"), uB_String("F"), uB_String("S")};

// Month lengths for a common year, indexed by month minus one. CalculateNumberOfDays adds
// February's leap day.
const uB_UByte aubDaysPerMonth[cuiNOFMonths] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }

// Registering and unregistering with the localisation handler both go through this cast to the
// colour-property observer base, so the handler is given the same observer pointer each time.
CGUIObserver* AsObserver(CGUICalendar* pkCalendar) { return static_cast<CGUIColorPropertyObserver*>(pkCalendar); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CGUICalendar::CGUICalendar() : CGUIObject()
{
    // Clear first gives every member a defined value. Init then overwrites those values with
    // usable defaults and registers the three colour properties. Both constructors run the same
    // pair.
    Clear();
    Init();
}

CGUICalendar::CGUICalendar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Clear();
    Init();
}

CGUICalendar::~CGUICalendar() { DeInit(); }

// Zeroes the date, flags and derived layout fields and resets every name ID to TEXT_START_TAG. The
// name strings themselves are left as they are, and no font or image is released here.
void CGUICalendar::Clear()
{
    m_ubDay = 0;
    m_ubMonth = 0;
    m_uiYear = 0;
    m_vDayWidth = 0;
    m_vDayHeight = 0;
    m_bShowHeadLine = false;
    m_vHeadlineHeight = 0;
    m_eHeadlineFontID = DUMMY_FONT;
    m_eBackgroundImageID = DUMMY_IMAGE;
    m_eMarkerImageID = DUMMY_IMAGE;
    m_eFontID = DUMMY_FONT;
    m_eInactiveFontID = DUMMY_FONT;
    m_bShowWeekDays = false;
    m_ubFirstDayOfWeek = 0;
    m_bFillEmptySpaces = false;
    m_bTouchControl = false;
    for (uB_UInt i = 0; i < cuiNOFMonths; ++i)
        m_eTextMonths[i] = TEXT_START_TAG;
    for (uB_UInt i = 0; i < cuiNOFDays; ++i)
        m_eTextDays[i] = TEXT_START_TAG;
    m_ubFirstWeekDayOfMonth = 0;
    m_ubNumberOfDays = 0;
    m_vAdvanceX = 0;
    m_vAdvanceY = 0;
    m_vDragStartX = 0;
    m_vDragStartY = 0;
    m_vYOffset = 0;
    m_ubStartCell = 0;
}

void CGUICalendar::Init()
{
    // Week start 1 and the 30-high headline and weekday rows set here shape the default layout.
    // UpdateValues at the end derives the grid from them before the first draw.
    m_ubDay = 1;
    m_ubMonth = 1;
    m_uiYear = 2019;
    m_vDayWidth = 0;
    m_vDayHeight = 0;
    m_bShowHeadLine = true;
    m_vHeadlineHeight = 30;
    m_eHeadlineFontID = DUMMY_FONT;
    m_bShowWeekDays = true;
    AddColorProperty(INDEX_HEADLINECOLOR, false, 0xFF000000u, DUMMY_PROPERTY);
    m_kBackground.Assign(0, 0, 0, 0);
    m_kMarker.Assign(5, 5, 5, 5);
    m_eFontID = DUMMY_FONT;
    AddColorProperty(INDEX_ACTIVECOLOR, false, 0xFF0088AAu, DUMMY_PROPERTY);
    m_eInactiveFontID = DUMMY_FONT;
    AddColorProperty(INDEX_INACTIVECOLOR, false, 0xFF888888u, DUMMY_PROPERTY);
    m_ubFirstDayOfWeek = 1;
    m_bFillEmptySpaces = true;
    m_bTouchControl = true;
    for (uB_UInt i = 0; i < cuiNOFMonths; ++i)
    {
        m_eTextMonths[i] = TEXT_START_TAG;
        m_kTextMonths[i] = akDefaultMonthNames[i];
    }
    for (uB_UInt i = 0; i < cuiNOFDays; ++i)
    {
        m_eTextDays[i] = TEXT_START_TAG;
        m_kTextDays[i] = akDefaultDayNames[i];
    }
    SetXMLTag("GUICalendar");
    // Cell sizes come from the current control size. If that size is zero, both advances are zero
    // and DoClick rejects every click until SetWidth or SetHeight runs UpdateValues again.
    UpdateValues();
}

void CGUICalendar::DeInit()
{
    // The IDs go back to their dummies as they are freed, so a second DeInit frees nothing twice.
    GUIControlHelpers::ReplaceImage(m_eBackgroundImageID, DUMMY_IMAGE);
    GUIControlHelpers::ReplaceImage(m_eMarkerImageID, DUMMY_IMAGE);
    GUIControlHelpers::ReplaceFont(m_eHeadlineFontID, DUMMY_FONT);
    GUIControlHelpers::ReplaceFont(m_eFontID, DUMMY_FONT);
    GUIControlHelpers::ReplaceFont(m_eInactiveFontID, DUMMY_FONT);
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGUICalendar::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker)
{
    // Images only change what is drawn, not the layout, so a redraw is enough.
    GUIControlHelpers::ReplaceImage(m_eBackgroundImageID, eBackground);
    GUIControlHelpers::ReplaceImage(m_eMarkerImageID, eMarker);
    InvalidateArea();
}

void CGUICalendar::GetImages(ImageResource_t& eBackground, ImageResource_t& eMarker) const
{
    eBackground = m_eBackgroundImageID;
    eMarker = m_eMarkerImageID;
}

void CGUICalendar::SetDaySize(const uB_Value& vDayWidth, const uB_Value& vDayHeight)
{
    // The negated comparisons also turn away a NaN width or height. A size of zero is accepted and
    // means that UpdateValues derives the cell from the control size.
    if (!(vDayWidth >= 0) || !(vDayHeight >= 0))
        return;
    m_vDayWidth = vDayWidth;
    m_vDayHeight = vDayHeight;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::GetDaySize(uB_Value& vDayWidth, uB_Value& vDayHeight) const
{
    vDayWidth = m_vDayWidth;
    vDayHeight = m_vDayHeight;
}

void CGUICalendar::SetHeadlineHeight(const uB_Value& vHeight)
{
    // This one height serves both the month headline and the weekday row. UpdateValues and DoClick
    // subtract it once for each row that is shown.
    if (vHeight < 0)
        return;
    m_vHeadlineHeight = vHeight;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetHeadlineFont(const FontResource_t& eFont)
{
    // Setting the font that is already held returns early, before ReplaceFont and without a
    // redraw.
    if (eFont == m_eHeadlineFontID)
        return;
    GUIControlHelpers::ReplaceFont(m_eHeadlineFontID, eFont);
    InvalidateArea();
}

void CGUICalendar::SetFont(const FontResource_t& eFont)
{
    if (eFont == m_eFontID)
        return;
    GUIControlHelpers::ReplaceFont(m_eFontID, eFont);
    InvalidateArea();
}

void CGUICalendar::SetInactiveFont(const FontResource_t& eFont)
{
    if (eFont == m_eInactiveFontID)
        return;
    GUIControlHelpers::ReplaceFont(m_eInactiveFontID, eFont);
    InvalidateArea();
}

void CGUICalendar::SetHeadlineColor(const uB_UInt& uiColor)
{
    // The colour goes into the INDEX_HEADLINECOLOR slot as a fixed value. The overload below fills
    // the same slot from a global property instead.
    SetColorProperty(INDEX_HEADLINECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetHeadlineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_HEADLINECOLOR, eProperty);
    InvalidateArea();
}

void CGUICalendar::SetFontColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_ACTIVECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetFontColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_ACTIVECOLOR, eProperty);
    InvalidateArea();
}

void CGUICalendar::SetInactiveFontColor(const uB_UInt& uiColor)
{
    SetColorProperty(INDEX_INACTIVECOLOR, uiColor);
    InvalidateArea();
}

void CGUICalendar::SetInactiveFontColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_INACTIVECOLOR, eProperty);
    InvalidateArea();
}

void CGUICalendar::SetShowHeadLine(const uB_Bool& bShow)
{
    m_bShowHeadLine = bShow;
    // Showing or hiding a row changes m_vYOffset and, with automatic day height, the row height.
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetShowWeekDays(const uB_Bool& bShow)
{
    m_bShowWeekDays = bShow;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetFirstDayOfWeek(const uB_UByte& ubWeekday)
{
    // Any byte is stored here; UpdateValues reduces it modulo 7, so 8 becomes 1.
    m_ubFirstDayOfWeek = ubWeekday;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::SetFillEmptySpaces(const uB_Bool& bFill)
{
    // Only DoDraw reads this flag, so no layout update is needed.
    m_bFillEmptySpaces = bFill;
    InvalidateArea();
}

void CGUICalendar::SetWidth(const uB_Value& vWidth)
{
    // A derived cell size follows the control size, so the new width is passed through
    // UpdateValues.
    CGUIObject::SetWidth(vWidth);
    UpdateValues();
}

void CGUICalendar::SetHeight(const uB_Value& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    UpdateValues();
}

// ---------------------------------------------------------------------------------------------
// Names

void CGUICalendar::SetMonthText(const uB_UByte& ubIndex, const TextResource_t& eTextID)
{
    // Out-of-range indexes are ignored; index 0 is the first month.
    if (ubIndex >= cuiNOFMonths)
        return;
    // Any ID other than TEXT_START_TAG marks the entry for LoadTextsByID, which replaces the
    // string with the handler's text.
    m_eTextMonths[ubIndex] = eTextID;
    RefreshTexts();
}

void CGUICalendar::SetMonthText(const uB_UByte& ubIndex, const uB_String& kTextString)
{
    if (ubIndex >= cuiNOFMonths)
        return;
    // TEXT_START_TAG marks the entry as a plain string, which LoadTextsByID leaves untouched.
    m_eTextMonths[ubIndex] = TEXT_START_TAG;
    m_kTextMonths[ubIndex] = kTextString;
    RefreshTexts();
}

uB_String CGUICalendar::GetMonthText(const uB_UByte& ubIndex) const
{
    // An out-of-range index yields an empty string rather than failing.
    return ubIndex < cuiNOFMonths ? m_kTextMonths[ubIndex] : uB_String();
}

void CGUICalendar::SetDayText(const uB_UByte& ubIndex, const TextResource_t& eTextID)
{
    if (ubIndex >= cuiNOFDays)
        return;
    m_eTextDays[ubIndex] = eTextID;
    RefreshTexts();
}

void CGUICalendar::SetDayText(const uB_UByte& ubIndex, const uB_String& kTextString)
{
    if (ubIndex >= cuiNOFDays)
        return;
    m_eTextDays[ubIndex] = TEXT_START_TAG;
    m_kTextDays[ubIndex] = kTextString;
    RefreshTexts();
}

uB_String CGUICalendar::GetDayText(const uB_UByte& ubIndex) const
{
    return ubIndex < cuiNOFDays ? m_kTextDays[ubIndex] : uB_String();
}

uB_Bool CGUICalendar::LoadTextsByID()
{
    // Plain names only: no handler is created just to be left alone.
    if (Manager().HasLocalisationHandler())
        Manager().GetLocalisationHandler().RemoveObserver(AsObserver(this));
    // Returns whether any entry carries a text ID. Such entries take the handler's current text,
    // or an empty string when the handler returns none; plain strings are kept. The observer is
    // removed first and added back only when an ID remains, so a calendar with only plain names
    // ends up unregistered.
    uB_Bool bAnyID = false;
    auto kLoad = [&](const TextResource_t* peIDs, uB_String* pkTexts, uB_UInt uiCount) {
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            if (peIDs[i] == TEXT_START_TAG)
                continue;
            const uB_String* pkText = Manager().GetLocalisationHandler().GetText(peIDs[i]);
            pkTexts[i] = pkText != nullptr ? *pkText : uB_String();
            bAnyID = true;
        }
    };
    kLoad(m_eTextMonths, m_kTextMonths, cuiNOFMonths);
    kLoad(m_eTextDays, m_kTextDays, cuiNOFDays);
    if (bAnyID)
        Manager().GetLocalisationHandler().AddObserver(AsObserver(this));
    return bAnyID;
}

void CGUICalendar::RefreshTexts()
{
    // A redraw follows only when LoadTextsByID reports at least one text ID.
    if (LoadTextsByID())
        InvalidateArea();
}

void CGUICalendar::OnNotification()
{
    // The base handles the colour properties first; RefreshTexts then reloads any names that come
    // from text IDs.
    CGUIColorPropertyObserver::OnNotification();
    RefreshTexts();
}

// ---------------------------------------------------------------------------------------------
// Dates

uB_Bool CGUICalendar::IsLeapYear(uB_UInt uiYear)
{
    // Gregorian rule: every 400th year is a leap year, otherwise every 4th year that is not a
    // century. So 2000 is a leap year and 1900 is not.
    if (uiYear % 400 == 0)
        return true;
    return uiYear % 4 == 0 && uiYear % 100 != 0;
}

uB_UByte CGUICalendar::CalculateNumberOfDays(uB_UByte ubMonth, uB_UInt uiYear)
{
    // A month outside 1..12 gives 0 days. IsValidInput then fails for every day, and UpdateValues
    // uses 0 as the day count.
    if (ubMonth < 1 || ubMonth > cuiNOFMonths)
        return 0;
    if (ubMonth == 2 && IsLeapYear(uiYear))
        return 29;
    return aubDaysPerMonth[ubMonth - 1];
}

uB_UByte CGUICalendar::CalcWeekdayFromDate(uB_UByte ubDay, uB_UByte ubMonth, uB_UInt uiYear)
{
    // Counted from March, so that the leap day ends the year: January and February belong to
    // the year before.
    const uB_UInt uiMonth = (static_cast<uB_UInt>(ubMonth) + 9u) % 12u;
    // uiMonth runs from 0 for the third month to 11 for the second, so values 10 and 11 count in
    // the previous year.
    const uB_UInt uiYearFromMarch = uiMonth >= 10u ? uiYear - 1u : uiYear;
    // Counts days from a fixed origin: whole years with their leap days, plus (306 * uiMonth + 5)
    // / 10 days for the months since the third (0, 31, 61, ...), plus the day. For (1, 1, 2019)
    // this gives year 2018 and 736570 + 504 - 20 + 5 + 306 + 1 = 737366.
    const uB_UInt uiDays = 365u * uiYearFromMarch + uiYearFromMarch / 4u - uiYearFromMarch / 100u +
                           uiYearFromMarch / 400u + (306u * uiMonth + 5u) / 10u + ubDay;
    // The offset of 2 makes the result run from 0 to 6 with 0 for Sunday. For the example, (737366
    // + 2) % 7 = 2.
    return static_cast<uB_UByte>((uiDays + 2u) % 7u);
}

uB_Bool CGUICalendar::IsValidInput(const uB_UByte& ubDay, const uB_UByte& ubMonth, const uB_UInt& uiYear)
{
    if (ubDay < 1 || ubDay > 31 || ubMonth < 1 || ubMonth > cuiNOFMonths)
        return false;
    // The month length, with leap years included, decides the result: day 29 of month 2 passes
    // only in a leap year.
    return ubDay <= CalculateNumberOfDays(ubMonth, uiYear);
}

void CGUICalendar::SetDate(const uB_UByte& ubDay, const uB_UByte& ubMonth, const uB_UInt& uiYear)
{
    // An invalid date is ignored as a whole, so the old date stays.
    if (!IsValidInput(ubDay, ubMonth, uiYear))
        return;
    m_ubDay = ubDay;
    m_ubMonth = ubMonth;
    m_uiYear = uiYear;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::GetDate(uB_UByte& ubDay, uB_UByte& ubMonth, uB_UInt& uiYear) const
{
    ubDay = m_ubDay;
    ubMonth = m_ubMonth;
    uiYear = m_uiYear;
}

void CGUICalendar::PreviousMonth()
{
    // Stepping back from month 1 gives month 12 of the previous year. The day is kept, and
    // UpdateValues cuts it to the new month's length; for example, 31 becomes 30 in month 4.
    if (m_ubMonth <= 1)
    {
        m_ubMonth = 12;
        --m_uiYear;
    }
    else
    {
        --m_ubMonth;
    }
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::NextMonth()
{
    if (m_ubMonth >= 12)
    {
        m_ubMonth = 1;
        ++m_uiYear;
    }
    else
    {
        ++m_ubMonth;
    }
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::PreviousYear()
{
    // The day is kept. Stepping from day 29 of month 2 into a common year leaves UpdateValues to
    // clamp it to 28.
    --m_uiYear;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::NextYear()
{
    ++m_uiYear;
    UpdateValues();
    InvalidateArea();
}

void CGUICalendar::UpdateValues()
{
    // The week start is normalised here because setters and the stream store any byte.
    m_ubFirstDayOfWeek = static_cast<uB_UByte>(m_ubFirstDayOfWeek % cuiNOFDays);
    m_ubFirstWeekDayOfMonth = CalcWeekdayFromDate(1, m_ubMonth, m_uiYear);
    m_ubNumberOfDays = CalculateNumberOfDays(m_ubMonth, m_uiYear);
    // The selected day is kept within the month after any month or year change; with a day count
    // of 0 the day becomes 0.
    if (m_ubDay > m_ubNumberOfDays)
        m_ubDay = m_ubNumberOfDays;
    // One headline height is added for each row shown above the grid. DoDraw and DoClick step over
    // the same rows.
    m_vYOffset = 0;
    if (m_bShowHeadLine)
        m_vYOffset += m_vHeadlineHeight;
    if (m_bShowWeekDays)
        m_vYOffset += m_vHeadlineHeight;
    // A zero day size means automatic: 7 columns across the width, and 6 rows (the most weeks a
    // month can touch) over the height left below the rows. For example, 210 by 240 with both rows
    // 30 high gives cells of 30 by 30.
    m_vAdvanceX = m_vDayWidth != 0 ? m_vDayWidth : m_vWidth / 7;
    m_vAdvanceY = m_vDayHeight != 0 ? m_vDayHeight : (m_vHeight - m_vYOffset) / 6;
    // This is the column of day 1, counted from the week start. Weekday 2 with week start 1 gives
    // cell 1; weekday 0 with week start 1 gives cell 6.
    m_ubStartCell = static_cast<uB_UByte>((m_ubFirstWeekDayOfMonth + cuiNOFDays - m_ubFirstDayOfWeek) % cuiNOFDays);
    if (m_pkDataPoolConnector != nullptr)
    {
        // With a data-pool connection, observers receive the date as one string of year, month and
        // day joined by hyphens.
        const uB_String kDate = uB_String(m_uiYear) + "-" + GUIControlHelpers::TwoDigits(m_ubMonth) + "-" +
                                GUIControlHelpers::TwoDigits(m_ubDay);
        NotifyValueObservers(CGUIValue(kDate, CGUIValue::UB_STRING), 0, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// Input

uB_Bool CGUICalendar::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The press position is kept for DoDragEnd's swipe distance; the return value follows
    // m_bTouchControl, as in DoDrag and DoDragEnd.
    m_vDragStartX = vAbsX;
    m_vDragStartY = vAbsY;
    return m_bTouchControl;
}

uB_Bool CGUICalendar::DoDrag(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&)
{
    return m_bTouchControl;
}

uB_Bool CGUICalendar::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (!m_bTouchControl)
        return false;
    // Distances are compared per axis. A move below the threshold on both axes changes nothing but
    // still returns true, and a horizontal move wins ties. For example, a press at (100,100)
    // released at (40,110) gives 60 against 10, a leftward swipe, and NextYear runs.
    const uB_Value vDX = std::fabs(vAbsX - m_vDragStartX);
    const uB_Value vDY = std::fabs(vAbsY - m_vDragStartY);
    const uB_Value vThreshold = static_cast<uB_Value>(Manager().GetEventHandler().GetDragThreshold());
    if (vDX < vThreshold && vDY < vThreshold)
        return true;
    if (vDX >= vDY)
    {
        // A leftward swipe shows the next year and a rightward swipe the previous one.
        if (vAbsX < m_vDragStartX)
            NextYear();
        else
            PreviousYear();
    }
    else if (vAbsY < m_vDragStartY)
    {
        // An upward swipe shows the next month and a downward swipe the previous one.
        NextMonth();
    }
    else
    {
        PreviousMonth();
    }
    return true;
}

uB_Bool CGUICalendar::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A calendar without cell area has no day to hit (and nothing to divide by); a click without a
    // place (a key's) hits no day either.
    if (!(m_vAdvanceX > 0) || !(m_vAdvanceY > 0) || IsClickWithoutPosition(vAbsX, vAbsY))
        return false;
    // The position is taken relative to the control. The rows above the grid are then removed, as
    // m_vYOffset does in UpdateValues.
    const uB_Value vDX = vAbsX - GetAbsXPos();
    uB_Value vDY = vAbsY - GetAbsYPos();
    if (m_bShowHeadLine)
        vDY -= m_vHeadlineHeight;
    if (m_bShowWeekDays)
        vDY -= m_vHeadlineHeight;
    // Row and column truncate toward zero: up to one cell above the first row still hits it.
    const long long llColumn = GUITruncToInt64(vDX / m_vAdvanceX);
    const long long llRow = GUITruncToInt64(vDY / m_vAdvanceY);
    // Tiny cells (a file may give any size) put the pointer rows and columns away, beyond every
    // cell that a start cell and a day count of a byte each reach; the sum must not overflow.
    const long long cllFar = 1024;
    if (llColumn > cllFar || llColumn < -cllFar || llRow > cllFar || llRow < -cllFar)
        return false;
    // Cells are numbered row by row, 7 per row, and llNumber is 1-based. With start cell 1 and 31
    // days, a click in column 3 of row 0 gives cell 3 and number 4, which lies within 2..32, so
    // the day becomes 3.
    const long long llCell = llColumn + 7LL * llRow;
    const long long llNumber = llCell + 1;
    if (llNumber <= m_ubStartCell || llNumber > static_cast<long long>(m_ubStartCell) + m_ubNumberOfDays)
        return false;
    // UpdateValues then publishes the new day to the data-pool observers.
    m_ubDay = static_cast<uB_UByte>(llCell - m_ubStartCell + 1);
    UpdateValues();
    InvalidateArea();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CGUICalendar::PrintDayCentered(const uB_String& kText, const uB_Value& vX, const uB_Value& vY)
{
    // Centres the text in a cell one advance wide and one advance high at (vX, vY). The month's
    // days and the filler days both use it.
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    uB_Value vWidth = 0;
    uB_Value vHeight = 0;
    rkGfx.RequiredSpace(&kText, vWidth, vHeight);
    rkGfx.Text(vX + (m_vAdvanceX - vWidth) / 2, vY + (m_vAdvanceY - vHeight) / 2, &kText);
}

uB_Bool CGUICalendar::DoDraw()
{
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    const uB_Value vLeft = GetAbsXPos();
    uB_Value vX = vLeft;
    uB_Value vY = GetAbsYPos();
    // The background is drawn only when an image is set, as a nine-patch over the visible size
    // using the m_kBackground parameters.
    if (m_eBackgroundImageID != DUMMY_IMAGE)
        rkGfx.BlitImgNinePatch(m_eBackgroundImageID, CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible),
                               m_kBackground, 255);

    if (m_bShowHeadLine || m_bShowWeekDays)
    {
        // The headline font and colour serve both the headline and the weekday names.
        rkGfx.SetFont(m_eHeadlineFontID);
        rkGfx.SetForegroundColor(GetHeadlineColor());
    }
    uB_Value vTextWidth = 0;
    uB_Value vTextHeight = 0;
    if (m_bShowHeadLine)
    {
        // Month names are indexed from 0, so month 3 uses the fourth name.
        const uB_String kHeadline = GetMonthText(static_cast<uB_UByte>(m_ubMonth - 1)) + " " + uB_String(m_uiYear);
        rkGfx.RequiredSpace(&kHeadline, vTextWidth, vTextHeight);
        rkGfx.Text(vX + (m_vWidthVisible - vTextWidth) / 2, vY + (m_vHeadlineHeight - vTextHeight) / 2, &kHeadline);
        vY += m_vHeadlineHeight;
    }
    if (m_bShowWeekDays)
    {
        for (uB_UInt i = 0; i < cuiNOFDays; ++i)
        {
            // The names rotate with the week start: with week start 1, the first column shows
            // m_kTextDays[1].
            const uB_String& kName = m_kTextDays[(m_ubFirstDayOfWeek + i) % cuiNOFDays];
            rkGfx.RequiredSpace(&kName, vTextWidth, vTextHeight);
            rkGfx.Text(vX + static_cast<uB_Value>(i) * m_vAdvanceX + (m_vAdvanceX - vTextWidth) / 2,
                       vY + (m_vHeadlineHeight - vTextHeight) / 2, &kName);
        }
        // vY now sits at the top of the grid, the same offset that m_vYOffset gives.
        vY += m_vHeadlineHeight;
    }

    // uiLeading equals m_ubStartCell, and the condition is the same as uiLeading being greater
    // than 0.
    if (m_bFillEmptySpaces && m_ubFirstWeekDayOfMonth != m_ubFirstDayOfWeek)
    {
        rkGfx.SetFont(m_eInactiveFontID);
        rkGfx.SetForegroundColor(GetInactiveFontColor());
        const uB_UInt uiLeading = (m_ubFirstWeekDayOfMonth + cuiNOFDays - m_ubFirstDayOfWeek) % cuiNOFDays;
        // December of the year before precedes January.
        const uB_UInt uiPrevious = m_ubMonth <= 1
                                       ? CalculateNumberOfDays(12, m_uiYear - 1)
                                       : CalculateNumberOfDays(static_cast<uB_UByte>(m_ubMonth - 1), m_uiYear);
        for (uB_UInt i = 0; i < uiLeading; ++i)
        {
            // Fills with the last uiLeading days of the previous month: a leading count of 1 after
            // a 31-day month prints 31.
            PrintDayCentered(uB_String(uiPrevious - uiLeading + i + 1), vX, vY);
            vX += m_vAdvanceX;
        }
    }

    // Steps to the next cell, to the next row after the last day of the week.
    uB_UInt uiWeekday = m_ubFirstWeekDayOfMonth;
    // uiWeekday is never reduced. Its value modulo 7 is the weekday of the next cell, and reaching
    // the week start begins a new row at the left edge.
    auto kAdvance = [&]() {
        ++uiWeekday;
        if (uiWeekday % cuiNOFDays == m_ubFirstDayOfWeek)
        {
            vX = vLeft;
            vY += m_vAdvanceY;
        }
        else
        {
            vX += m_vAdvanceX;
        }
    };
    // Puts day 1 at its column. After the leading fill vX already sits there; without the fill it
    // is still at vLeft.
    vX = vLeft + static_cast<uB_Value>(m_ubStartCell) * m_vAdvanceX;
    rkGfx.SetFont(m_eFontID);
    rkGfx.SetForegroundColor(GetFontColor());
    for (uB_UInt uiDay = 1; uiDay <= m_ubNumberOfDays; ++uiDay)
    {
        // The marker nine-patch is drawn under the selected day's number, and only when a marker
        // image is set.
        if (uiDay == m_ubDay && m_eMarkerImageID != DUMMY_IMAGE)
            rkGfx.BlitImgNinePatch(m_eMarkerImageID, CGUIRect(vX, vY, vX + m_vAdvanceX, vY + m_vAdvanceY), m_kMarker,
                                   255);
        PrintDayCentered(uB_String(uiDay), vX, vY);
        kAdvance();
    }

    if (m_bFillEmptySpaces)
    {
        rkGfx.SetFont(m_eInactiveFontID);
        rkGfx.SetForegroundColor(GetInactiveFontColor());
        // Counts the cells already used in the last row. With start cell 1 and 31 days, 32 cells
        // are filled, 32 % 7 = 4, and days 1 to 3 of the next month follow. When the month ends a
        // week, uiUsed is 0 and a full row of seven is drawn.
        const uB_UInt uiUsed = (uiWeekday + cuiNOFDays - m_ubFirstDayOfWeek) % cuiNOFDays;
        for (uB_UInt i = 1; i <= cuiNOFDays - uiUsed; ++i)
        {
            PrintDayCentered(uB_String(i), vX, vY);
            kAdvance();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Stream

void CGUICalendar::WriteTextTable(const uB_Char* pcGroup, const TextResource_t* peIDs, const uB_String* pkTexts,
                                  uB_UInt uiCount)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(pcGroup);
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        // Every entry writes its ID; only TEXT_START_TAG entries also write their string.
        // ReadTextTable applies the same test, so the two must stay in step.
        rkWriter.WriteTextID(peIDs[i], "TextID");
        if (peIDs[i] == TEXT_START_TAG)
            rkWriter.WriteString(pkTexts[i], "Text");
    }
    rkWriter.WriteCommentTag(uB_String("/") + pcGroup);
}

void CGUICalendar::ReadTextTable(const uB_Char* pcGroup, TextResource_t* peIDs, uB_String* pkTexts, uB_UInt uiCount)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(pcGroup);
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        peIDs[i] = rkReader.ReadTextID("TextID");
        // Only plain-string entries have a stored string to read; entries with an ID leave pkTexts
        // as the caller prepared it.
        if (peIDs[i] == TEXT_START_TAG)
            pkTexts[i] = rkReader.ReadString("Text");
    }
    rkReader.DeleteCommentTag(uB_String("/") + pcGroup);
}

void CGUICalendar::WriteTexts()
{
    WriteTextTable("MonthTexts", m_eTextMonths, m_kTextMonths, cuiNOFMonths);
    WriteTextTable("DayTexts", m_eTextDays, m_kTextDays, cuiNOFDays);
}

void CGUICalendar::ReadTexts()
{
    // Both tables are read whole before any name changes, so a broken record leaves the old names.
    TextResource_t aeMonths[cuiNOFMonths];
    uB_String akMonths[cuiNOFMonths];
    TextResource_t aeDays[cuiNOFDays];
    uB_String akDays[cuiNOFDays];
    // The temporaries start from the current strings. Entries read with an ID get no string from
    // the stream and keep these until LoadTextsByID replaces them.
    for (uB_UInt i = 0; i < cuiNOFMonths; ++i)
        akMonths[i] = m_kTextMonths[i];
    for (uB_UInt i = 0; i < cuiNOFDays; ++i)
        akDays[i] = m_kTextDays[i];
    ReadTextTable("MonthTexts", aeMonths, akMonths, cuiNOFMonths);
    ReadTextTable("DayTexts", aeDays, akDays, cuiNOFDays);
    for (uB_UInt i = 0; i < cuiNOFMonths; ++i)
    {
        m_eTextMonths[i] = aeMonths[i];
        m_kTextMonths[i] = akMonths[i];
    }
    for (uB_UInt i = 0; i < cuiNOFDays; ++i)
    {
        m_eTextDays[i] = aeDays[i];
        m_kTextDays[i] = akDays[i];
    }
    // Resolves the IDs just read and registers or removes the localisation observer to match the
    // new tables.
    LoadTextsByID();
}

void CGUICalendar::WriteToStream(uB_Bool bWriteClassID)
{
    // The header carries cuiStreamVersion, which ReadStreamingHeader hands back as uiVersion when
    // reading.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CALENDAR, cuiStreamVersion);
    CGUIObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // ReadFromStream reads these fields back in exactly this order, with ShowWeekDays and the name
    // tables guarded by version tests.
    rkWriter.WriteCommentTag("GUICalendar");
    rkWriter.WriteUByte(m_ubDay, "Day");
    rkWriter.WriteUByte(m_ubMonth, "Month");
    rkWriter.WriteUInt(m_uiYear, "Year");
    rkWriter.WriteFloat(m_vDayWidth, "DayWidth");
    rkWriter.WriteFloat(m_vDayHeight, "DayHeight");
    rkWriter.WriteBool(m_bShowHeadLine, "ShowHeadLine");
    rkWriter.WriteFloat(m_vHeadlineHeight, "HeadlineHeight");
    rkWriter.WriteFontID(m_eHeadlineFontID, "HeadLineFont");
    rkWriter.WriteColor(GetColorProperty(INDEX_HEADLINECOLOR), "HeadLineColor");
    rkWriter.WriteImageID(m_eBackgroundImageID, "BackgroundImage");
    m_kBackground.WriteToStream();
    rkWriter.WriteImageID(m_eMarkerImageID, "MarkerImage");
    m_kMarker.WriteToStream();
    rkWriter.WriteFontID(m_eFontID, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_ACTIVECOLOR), "FontColor");
    rkWriter.WriteFontID(m_eInactiveFontID, "InactiveFont");
    rkWriter.WriteColor(GetColorProperty(INDEX_INACTIVECOLOR), "InactiveColor");
    rkWriter.WriteBool(m_bShowWeekDays, "ShowWeekDays");
    rkWriter.WriteUByte(m_ubFirstDayOfWeek, "FirstDayOfWeek");
    rkWriter.WriteBool(m_bFillEmptySpaces, "FillEmptySpaces");
    rkWriter.WriteBool(m_bTouchControl, "TouchControl");
    WriteTexts();
    rkWriter.WriteCommentTag("/GUICalendar");
    WriteStreamingFooter(bWriteClassID);
}

void CGUICalendar::ReadFromStream()
{
    // DeInit releases the held fonts and images and sets their IDs back to the dummies before any
    // new ones are read.
    DeInit();
    const uB_UInt uiVersion = ReadStreamingHeader(cuiStreamVersion, cuiMinStreamVersion);
    CGUIObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 1 stored plain hexadecimal colours.
    auto kReadColor = [&](uB_UInt uiIndex, const uB_Char* pcTag) {
        GUIControlHelpers::ReadColorSlot(*this, uiIndex, pcTag, uiVersion, 2);
    };
    rkReader.DeleteCommentTag("GUICalendar");
    uB_UByte ubDay = rkReader.ReadUByte("Day");
    uB_UByte ubMonth = rkReader.ReadUByte("Month");
    uB_UInt uiYear = rkReader.ReadUInt("Year");
    // Stored values are brought into range rather than rejected: day 0 or 40 becomes 1, month 13
    // becomes 1, year 5000 becomes 3000, and day 31 of month 2 in 2020 becomes 29.
    if (ubDay < 1 || ubDay > 31)
        ubDay = 1;
    if (ubMonth < 1 || ubMonth > cuiNOFMonths)
        ubMonth = 1;
    if (uiYear > cuiMaxStreamYear)
        uiYear = cuiMaxStreamYear;
    const uB_UByte ubLength = CalculateNumberOfDays(ubMonth, uiYear);
    if (ubDay > ubLength)
        ubDay = ubLength;
    m_ubDay = ubDay;
    m_ubMonth = ubMonth;
    m_uiYear = uiYear;
    m_vDayWidth = rkReader.ReadFloat("DayWidth");
    m_vDayHeight = rkReader.ReadFloat("DayHeight");
    m_bShowHeadLine = rkReader.ReadBool("ShowHeadLine");
    m_vHeadlineHeight = rkReader.ReadFloat("HeadlineHeight");
    // Fonts are held as soon as they are read; the images once the record is complete.
    GUIControlHelpers::ReplaceFont(m_eHeadlineFontID, rkReader.ReadFontID("HeadLineFont"));
    kReadColor(INDEX_HEADLINECOLOR, "HeadLineColor");
    const ImageResource_t eBackground = rkReader.ReadImageID("BackgroundImage");
    m_kBackground.ReadFromStream();
    const ImageResource_t eMarker = rkReader.ReadImageID("MarkerImage");
    m_kMarker.ReadFromStream();
    GUIControlHelpers::ReplaceFont(m_eFontID, rkReader.ReadFontID("Font"));
    kReadColor(INDEX_ACTIVECOLOR, "FontColor");
    GUIControlHelpers::ReplaceFont(m_eInactiveFontID, rkReader.ReadFontID("InactiveFont"));
    kReadColor(INDEX_INACTIVECOLOR, "InactiveColor");
    // Older records leave m_bShowWeekDays at its current value, which DeInit does not reset.
    if (uiVersion >= 3)
        m_bShowWeekDays = rkReader.ReadBool("ShowWeekDays");
    m_ubFirstDayOfWeek = rkReader.ReadUByte("FirstDayOfWeek");
    m_bFillEmptySpaces = rkReader.ReadBool("FillEmptySpaces");
    m_bTouchControl = rkReader.ReadBool("TouchControl");
    // Without the tables, the current names and IDs remain.
    if (uiVersion >= 4)
        ReadTexts();
    rkReader.DeleteCommentTag("/GUICalendar");
    GUIControlHelpers::ReplaceImage(m_eBackgroundImageID, eBackground);
    GUIControlHelpers::ReplaceImage(m_eMarkerImageID, eMarker);
    // Derives the layout from the fields just read and reduces the raw FirstDayOfWeek modulo 7.
    UpdateValues();
}

// CGUICalendar: a month grid with headline, weekday row, marked selection, swipe navigation and localisable names.
#ifndef GUICALENDAR_H
#define GUICALENDAR_H

#include "GUIColorPropertyObserver.h"
#include "GUIFontResources.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"
#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUITextResources.h"
#include "uB_String.h"
#include "uB_Types.h"

// Weekdays are 0 = Sunday to 6 = Saturday, months 1 = January to 12 = December. Month and
// weekday names are plain texts or text IDs of the localisation handler (-1: the plain text);
// while any ID is used the calendar observes the handler and follows a language change. The
// calendar holds one request on each of its two images and three fonts. Main thread only.
class CGUICalendar : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr uB_UInt INDEX_HEADLINECOLOR = 0;
    static constexpr uB_UInt INDEX_ACTIVECOLOR = 1;
    static constexpr uB_UInt INDEX_INACTIVECOLOR = 2;

    CGUICalendar();
    CGUICalendar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUICalendar() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override { return false; }
    // A bound colour property changed or the language did: colours and names are read again.
    void OnNotification() override;
    using CGUIColorPropertyObserver::OnNotification;

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eMarker);
    void GetImages(ImageResource_t& eBackground, ImageResource_t& eMarker) const;
    CGUINinePatch GetBackgroundNinePatch() const { return m_kBackground; }
    CGUINinePatch GetMarkerNinePatch() const { return m_kMarker; }

    // 0 derives the cell size from the calendar's size; negative sizes are ignored.
    void SetDaySize(const uB_Value& vDayWidth, const uB_Value& vDayHeight);
    void GetDaySize(uB_Value& vDayWidth, uB_Value& vDayHeight) const;
    void SetHeadlineHeight(const uB_Value& vHeight);
    uB_Value GetHeadlineHeight() const { return m_vHeadlineHeight; }

    void SetHeadlineFont(const FontResource_t& eFont);
    void SetFont(const FontResource_t& eFont);
    void SetInactiveFont(const FontResource_t& eFont);
    FontResource_t GetHeadlineFont() const { return m_eHeadlineFontID; }
    FontResource_t GetFont() const { return m_eFontID; }
    FontResource_t GetInactiveFont() const { return m_eInactiveFontID; }

    void SetHeadlineColor(const uB_UInt& uiColor);
    void SetHeadlineColor(const GlobalProperty_t& eProperty);
    void SetFontColor(const uB_UInt& uiColor);
    void SetFontColor(const GlobalProperty_t& eProperty);
    void SetInactiveFontColor(const uB_UInt& uiColor);
    void SetInactiveFontColor(const GlobalProperty_t& eProperty);
    uB_UInt GetHeadlineColor() const { return GetColorValue(INDEX_HEADLINECOLOR); }
    uB_UInt GetFontColor() const { return GetColorValue(INDEX_ACTIVECOLOR); }
    uB_UInt GetInactiveFontColor() const { return GetColorValue(INDEX_INACTIVECOLOR); }

    void SetShowHeadLine(const uB_Bool& bShow);
    uB_Bool GetShowHeadLine() const { return m_bShowHeadLine; }
    void SetShowWeekDays(const uB_Bool& bShow);
    uB_Bool GetShowWeekDays() const { return m_bShowWeekDays; }
    void SetFirstDayOfWeek(const uB_UByte& ubWeekday);
    uB_UByte GetFirstDayOfWeek() const { return m_ubFirstDayOfWeek; }
    void SetFillEmptySpaces(const uB_Bool& bFill);
    uB_Bool GetFillEmptySpaces() const { return m_bFillEmptySpaces; }
    void SetTouchControl(const uB_Bool& bTouchControl) { m_bTouchControl = bTouchControl; }
    uB_Bool GetTouchControl() const { return m_bTouchControl; }

    // Index 0 = January; indices of 12 and more are ignored (the getter gives an empty text).
    void SetMonthText(const uB_UByte& ubIndex, const TextResource_t& eTextID);
    void SetMonthText(const uB_UByte& ubIndex, const uB_String& kTextString);
    uB_String GetMonthText(const uB_UByte& ubIndex) const;
    // Index 0 = Sunday; indices of 7 and more are ignored.
    void SetDayText(const uB_UByte& ubIndex, const TextResource_t& eTextID);
    void SetDayText(const uB_UByte& ubIndex, const uB_String& kTextString);
    uB_String GetDayText(const uB_UByte& ubIndex) const;

    // An invalid date is ignored.
    void SetDate(const uB_UByte& ubDay, const uB_UByte& ubMonth, const uB_UInt& uiYear);
    void GetDate(uB_UByte& ubDay, uB_UByte& ubMonth, uB_UInt& uiYear) const;
    static uB_Bool IsValidInput(const uB_UByte& ubDay, const uB_UByte& ubMonth, const uB_UInt& uiYear);
    void PreviousMonth();
    void NextMonth();
    void PreviousYear();
    void NextYear();

    static uB_Bool IsLeapYear(uB_UInt uiYear);
    static uB_UByte CalculateNumberOfDays(uB_UByte ubMonth, uB_UInt uiYear);
    // 0 = Sunday; unsigned 32-bit arithmetic throughout.
    static uB_UByte CalcWeekdayFromDate(uB_UByte ubDay, uB_UByte ubMonth, uB_UInt uiYear);

    // Derived layout values, for drawing and hit testing.
    uB_UByte GetFirstWeekDayOfMonth() const { return m_ubFirstWeekDayOfMonth; }
    uB_UByte GetNumberOfDays() const { return m_ubNumberOfDays; }
    uB_UByte GetStartCell() const { return m_ubStartCell; }
    uB_Value GetAdvanceX() const { return m_vAdvanceX; }
    uB_Value GetAdvanceY() const { return m_vAdvanceY; }
    uB_Value GetYOffset() const { return m_vYOffset; }

protected:
    void Init();
    // Gives back both images and the three fonts.
    void DeInit();
    // Recomputes the month's layout, clamps the selected day and publishes the date.
    void UpdateValues();
    // Takes every name given by ID from the localisation handler.
    void RefreshTexts();
    void ReadTexts();
    void WriteTexts();
    // Prints the text centred in the cell of the current advance at (vX, vY).
    void PrintDayCentered(const uB_String& kText, const uB_Value& vX, const uB_Value& vY);

    uB_UByte m_ubDay;
    uB_UByte m_ubMonth;
    uB_UInt m_uiYear;
    uB_Value m_vDayWidth;
    uB_Value m_vDayHeight;
    uB_Bool m_bShowHeadLine;
    uB_Value m_vHeadlineHeight;
    FontResource_t m_eHeadlineFontID;
    ImageResource_t m_eBackgroundImageID;
    CGUINinePatch m_kBackground;
    ImageResource_t m_eMarkerImageID;
    CGUINinePatch m_kMarker;
    FontResource_t m_eFontID;
    FontResource_t m_eInactiveFontID;
    uB_Bool m_bShowWeekDays;
    uB_UByte m_ubFirstDayOfWeek;
    uB_Bool m_bFillEmptySpaces;
    uB_Bool m_bTouchControl;
    TextResource_t m_eTextMonths[12];
    uB_String m_kTextMonths[12];
    TextResource_t m_eTextDays[7];
    uB_String m_kTextDays[7];
    uB_UByte m_ubFirstWeekDayOfMonth;
    uB_UByte m_ubNumberOfDays;
    uB_Value m_vAdvanceX;
    uB_Value m_vAdvanceY;
    uB_Value m_vDragStartX;
    uB_Value m_vDragStartY;
    uB_Value m_vYOffset;
    uB_UByte m_ubStartCell;

private:
    CGUICalendar(const CGUICalendar&);
    CGUICalendar& operator=(const CGUICalendar&);

    // Clears every field before Init, as the constructors do.
    void Clear();
    // Reads the names of one table (IDs and plain texts) into the fields.
    static void ReadTextTable(const uB_Char* pcGroup, TextResource_t* peIDs, uB_String* pkTexts, uB_UInt uiCount);
    static void WriteTextTable(const uB_Char* pcGroup, const TextResource_t* peIDs, const uB_String* pkTexts,
                               uB_UInt uiCount);
    // Stops observing the handler, takes every ID's text and observes again when any ID was
    // used; true when any was.
    uB_Bool LoadTextsByID();
};

#endif

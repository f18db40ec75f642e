// CGUIOnscreenKeyboardLayout: a keyboard layout held in memory as pages of lines of keys, read from and written to layout files.
#ifndef GUIONSCREENKEYBOARDLAYOUT_H
#define GUIONSCREENKEYBOARDLAYOUT_H

#include "GUIRect.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

// Owns every page, line, key and sub-key set. Key rectangles of the pages are relative to the
// top-left corner of the keyboard's key area; sub keys carry screen rectangles that the keyboard
// sets when it shows them.
class CGUIOnscreenKeyboardLayout
{
public:
    enum KeyboardKeyType_t : uB_UInt
    {
        KT_UNKNOWN = 0,
        KT_PRINTABLE_KEY = 1,
        KT_SPECIAL_KEY = 2,
        KT_SEPARATOR = 3,
        KT_PAGE_UPPERCASE = 4,
        KT_PAGE_LOWERCASE = 5,
        KT_PAGE_NUMBERS = 6,
        KT_PAGE_SYMBOLS = 7
    };

    enum KeyboardPageType_t : uB_UInt
    {
        PT_UNKNOWN = 0,
        PT_LOWERCASE = 1,
        PT_UPPERCASE = 2,
        PT_NUMBERS = 3,
        PT_SYMBOLS = 4
    };

    struct KeyboardSubChars_t;

    struct KeyboardKey_t
    {
        KeyboardKey_t(KeyboardKeyType_t eType, const uB_String& kString, uB_UInt uiKeyCode, uB_UByte ubWidth,
                      KeyboardSubChars_t* pkSubChars)
            : eType(eType), kString(kString), uiKeyCode(uiKeyCode), ubWidth(ubWidth), pkSubChars(pkSubChars)
        {
        }
        ~KeyboardKey_t();

        KeyboardKeyType_t eType;
        uB_String kString;
        uB_UInt uiKeyCode;
        uB_UByte ubWidth;
        CGUIRect kRect;
        KeyboardSubChars_t* pkSubChars;  // owned; null without sub keys

    private:
        KeyboardKey_t(const KeyboardKey_t&);
        KeyboardKey_t& operator=(const KeyboardKey_t&);
    };

    struct KeyboardSubChars_t
    {
        KeyboardSubChars_t() : uiNumRows(1) {}
        ~KeyboardSubChars_t();

        uB_UInt uiNumRows;  // rows of the popup: 1, or 2 for more than five sub keys
        uB_TArray<KeyboardKey_t*> pkKeys;
    };

    struct KeyboardLine_t
    {
        KeyboardLine_t() : uiTotalWidth(1) {}
        ~KeyboardLine_t();

        uB_UInt uiTotalWidth;  // the sum of the keys' weights as read
        CGUIRect kRect;
        uB_TArray<KeyboardKey_t*> pkKeys;
    };

    struct KeyboardPage_t
    {
        KeyboardPage_t() : eType(PT_UNKNOWN), ubIndex(0) {}
        ~KeyboardPage_t();

        KeyboardPageType_t eType;
        uB_UByte ubIndex;  // the page's position, set by CalcKeyRects
        uB_TArray<KeyboardLine_t*> pkLines;
    };

    CGUIOnscreenKeyboardLayout();
    virtual ~CGUIOnscreenKeyboardLayout();

    // Reads a layout file of either version from the active stream reader. A layout that breaks
    // the format throws CGUIStreamingException; what was read until then stays.
    virtual void ReadFromStream();
    // Writes version 2; no class ID whatever the flag says.
    virtual void WriteToStream(uB_Bool bWriteClassID);

    void Clear();
    // A size of 0 keeps the stored one.
    void CalcKeyRects(const uB_Value& vWidth, const uB_Value& vHeight);

    uB_UInt GetNumberOfPages() const { return m_pkPages.GetQuantity(); }
    KeyboardPage_t* GetPage(const uB_UInt& uiIndex) const;
    KeyboardPage_t* GetPage(KeyboardLine_t* pkLine) const;
    // The page that holds the key directly or as a sub key.
    KeyboardPage_t* GetPage(KeyboardKey_t* pkKey) const;
    // The first page of the type; ubIndex is left alone when there is none.
    uB_Bool FindPage(const KeyboardPageType_t& eType, uB_UByte& ubIndex) const;

    // The add operations do not recompute rectangles.
    KeyboardPage_t* AddPage();
    KeyboardLine_t* AddLine(KeyboardPage_t* pkPage);
    KeyboardKey_t* AddKey(KeyboardLine_t* pkLine);
    KeyboardKey_t* AddSubKey(KeyboardKey_t* pkKey);

    // Each finds the record anywhere in the layout, deletes it, closes the gap and recomputes
    // the rectangles for the stored size; false for null or a record the layout does not hold.
    uB_Bool DeletePage(KeyboardPage_t* pkPage);
    uB_Bool DeleteLine(KeyboardLine_t* pkLine);
    uB_Bool DeleteKey(KeyboardKey_t* pkKey);
    // The key's last sub key takes the whole sub-key set with it.
    uB_Bool DeleteSubKey(KeyboardKey_t* pkSubKey);

    uB_Value GetWidth() const { return m_vWidth; }
    uB_Value GetHeight() const { return m_vHeight; }

private:
    CGUIOnscreenKeyboardLayout(const CGUIOnscreenKeyboardLayout&);
    CGUIOnscreenKeyboardLayout& operator=(const CGUIOnscreenKeyboardLayout&);

    uB_TArray<KeyboardPage_t*> m_pkPages;
    uB_Value m_vWidth;
    uB_Value m_vHeight;
};

#endif

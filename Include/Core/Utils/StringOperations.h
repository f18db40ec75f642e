// StringOperations: replacing, XML escaping and splitting of uB_String texts.
#ifndef STRINGOPERATIONS_H
#define STRINGOPERATIONS_H

#include "uB_String.h"
#include "uB_TListDoubleLinked.h"

class StringOperations
{
public:
    // Replaces uiCount units from uiStart (fewer if the text ends first); nothing happens to an
    // empty text or a start at or past its end.
    static void ReplaceCharacters(uB_String& kString, uB_UInt uiStart, uB_UInt uiCount, const uB_String& kReplacement);
    // Every match of kFind, left to right; inserted text is never searched again. An empty kFind changes nothing.
    static void ReplaceAll(uB_String& kString, const uB_String& kFind, const uB_String& kReplacement);
    // & < > ' " and the two characters \n (the framework's line break in texts) to their entities, and back.
    static void EscapeXML(uB_String& kString);
    static void UnescapeXML(uB_String& kString);
    // The fields between separators in text order, empty fields included; an empty text gives one
    // empty field. A separator byte 0x80-0xFF is the Latin-1 character of that code.
    static uB_TListDoubleLinked<uB_String> TokenizeString(const uB_String& kString, char cSeparator);
};

#endif

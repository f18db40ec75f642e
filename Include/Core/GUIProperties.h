// CGUIProperties: the GUI-wide settings that objects read by ID, each with a subject that reports changes; the properties file.
#ifndef GUIPROPERTIES_H
#define GUIPROPERTIES_H

#include "GUIGlobalProperties.h"
#include "GUISubject.h"
#include "GUIValue.h"
#include "uB_String.h"
#include "uB_Types.h"

class CGUIObserver;
class uB_File;

// One entry of the property table; a null subject marks a free slot for a dynamic property.
struct GUI_GlobalProperties_t
{
    GUI_GlobalProperties_t() : kPropertyValue(), pkPropertySubject(nullptr) {}

    CGUIValue kPropertyValue;
    CGUISubject* pkPropertySubject;  // owned
};

// The entry of property ID p lies at index p + 18. The first cuiNOFGlobalProperties entries are
// the static properties; dynamic ones follow. Every property starts as UB_INT 0 and takes its
// type from the file or a setter. Invalid IDs are logged and ignored, except by the getters,
// which throw CGUIException. Main thread only; observers are notified inside the setter.
class CGUIProperties
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    virtual ~CGUIProperties();

    // Assigns value and type and notifies the property's observers, also when nothing changed.
    void SetGlobalProperty(GlobalProperty_t eProperty, const CGUIValue& kValue);
    // A copy of the value converted to the type.
    void SetGlobalProperty(GlobalProperty_t eProperty, const CGUIValue& kValue, const CGUIValue::GUIValue_t& eType);
    void SetGlobalIntegerProperty(GlobalProperty_t eProperty, uB_Int iValue);
    void SetGlobalFloatProperty(GlobalProperty_t eProperty, uB_Float fValue);
    void SetGlobalTextProperty(GlobalProperty_t eProperty, const uB_String& kValue);
    // 0xAARRGGBB, stored as UB_HEX.
    void SetGlobalColorProperty(GlobalProperty_t eProperty, uB_UInt uiColor);
    void SetGlobalBoolProperty(GlobalProperty_t eProperty, uB_Bool bValue);

    const CGUIValue& GetGlobalProperty(GlobalProperty_t eProperty) const;
    uB_Int GetGlobalIntegerProperty(GlobalProperty_t eProperty) const;
    uB_UInt GetGlobalColorProperty(GlobalProperty_t eProperty) const;
    uB_Float GetGlobalFloatProperty(GlobalProperty_t eProperty) const;
    uB_String GetGlobalTextProperty(GlobalProperty_t eProperty) const;
    uB_Bool GetGlobalBoolProperty(GlobalProperty_t eProperty) const;

    void AddObserver(GlobalProperty_t eProperty, CGUIObserver* pkObserver);
    void RemoveObserver(GlobalProperty_t eProperty, CGUIObserver* pkObserver);

    // The first free dynamic entry gets the value; the table grows by 10 entries when none is free.
    GlobalProperty_t AddDynamicProperty(const CGUIValue& kValue);
    // Frees the entry (its observers are not told); any valid ID is taken.
    void RemoveDynamicProperty(GlobalProperty_t eProperty);

    uB_UInt GetNOFProperties() const { return m_uiGUIPropertyTableSize; }
    // The last file read successfully, as the caller named it.
    uB_String GetPropertyFilename() const { return m_kPropertyFilename; }

    // Never throws: errors are logged, and values read before an error keep their new values.
    void ReadGlobalPropertiesFromFile(const uB_String& kFileName);
    // The static properties, with the active stream writer.
    void WriteGlobalPropertiesToFile(const uB_String& kPath) const;

private:
    CGUIProperties();
    CGUIProperties(const CGUIProperties&);
    CGUIProperties& operator=(const CGUIProperties&);

    void Init();
    void DeInit();

    // The table index of a valid ID, or false (nothing logged).
    uB_Bool GetIndex(GlobalProperty_t eProperty, uB_UInt& uiIndex) const;
    // Makes room for uiNewSize entries, keeping values and subjects.
    void Grow(uB_UInt uiNewSize);
    // The file's content after the reader was given the file; throws on every failure.
    void ReadProperties(const uB_String& kFileName, uB_File* pkFile);

    GUI_GlobalProperties_t* m_pkGUIPropertyTable;
    uB_UInt m_uiGUIPropertyTableSize;
    // Entries allocated: the table grows by 10 entries at a time, its storage geometrically,
    // so that adding many dynamic properties costs linear time.
    uB_UInt m_uiGUIPropertyTableCapacity;
    // No free dynamic entry lies below this index, so a search for one starts here.
    uB_UInt m_uiFirstFreeHint;
    uB_String m_kPropertyFilename;
};

#endif

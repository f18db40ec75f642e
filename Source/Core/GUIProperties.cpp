// CGUIProperties: the property table, static and dynamic properties, observers and the global properties file.
#include "GUIProperties.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIObserver.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_File.h"

namespace
{
// The entry of ID p lies at p + this.
const uB_UInt cuiPropertyIndexOffset = 18;
// ReadProperties refuses any file whose header carries another version.
const uB_Int ciPropertiesFileVersion = 2;
// Number of entries added at once when AddDynamicProperty finds no free slot.
const uB_UInt cuiDynamicGrowth = 10;
// IDs are signed 32-bit numbers, so the table never holds more entries than that allows.
const uB_UInt cuiMaxTableSize = 0x7FFFFFFFu;
// Each "GlobalProp" block holds at least the value's four-byte class version, in any format.
const unsigned long long cullMinBytesPerProperty = 4;

// Numeric text of an ID, used only in log messages.
uB_String IDText(GlobalProperty_t eProperty)
{
    return uB_String(static_cast<uB_Int>(eProperty));
}
}  // namespace

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Only the first call creates the table. The component manager then holds it, and
    // DeleteInstance removes it through the manager.
    if (!rkManager.HasProperties())
        rkManager.SetProperties(new CGUIProperties());
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

CGUIProperties::CGUIProperties()
    : m_pkGUIPropertyTable(nullptr), m_uiGUIPropertyTableSize(0), m_uiGUIPropertyTableCapacity(0),
      m_uiFirstFreeHint(cuiNOFGlobalProperties),
      m_kPropertyFilename()
{
    // Starting the hint at the first dynamic index keeps the free-slot search out of the fixed
    // entries.
    Init();
}

CGUIProperties::~CGUIProperties()
{
    DeInit();
}

void CGUIProperties::Init()
{
    if (m_pkGUIPropertyTable != nullptr)
        return;
    // The fixed properties fill the table exactly, each with its own subject for observers. A
    // second Init keeps the existing table.
    m_pkGUIPropertyTable = new GUI_GlobalProperties_t[cuiNOFGlobalProperties];
    m_uiGUIPropertyTableCapacity = cuiNOFGlobalProperties;
    m_uiGUIPropertyTableSize = cuiNOFGlobalProperties;
    for (uB_UInt i = 0; i < cuiNOFGlobalProperties; ++i)
        m_pkGUIPropertyTable[i].pkPropertySubject = new CGUISubject();
}

void CGUIProperties::DeInit()
{
    for (uB_UInt i = 0; i < m_uiGUIPropertyTableCapacity; ++i)
        delete m_pkGUIPropertyTable[i].pkPropertySubject;
    delete[] m_pkGUIPropertyTable;
    m_pkGUIPropertyTable = nullptr;
    m_uiGUIPropertyTableSize = 0;
    m_uiGUIPropertyTableCapacity = 0;
    // Leaves the same empty state a new object starts from, so Init can build the table again.
    m_uiFirstFreeHint = cuiNOFGlobalProperties;
}

uB_Bool CGUIProperties::GetIndex(GlobalProperty_t eProperty, uB_UInt& uiIndex) const
{
    // Unsigned: IDs below the first framework property wrap to large indexes and fail the test.
    const uB_UInt uiCandidate = static_cast<uB_UInt>(eProperty) + cuiPropertyIndexOffset;
    // Example with offset 18: ID -18 maps to index 0. ID -19 wraps to the largest unsigned value
    // and fails. A freed dynamic entry still passes, because only the size is checked.
    if (uiCandidate >= m_uiGUIPropertyTableSize)
        return false;
    uiIndex = uiCandidate;
    return true;
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eProperty, const CGUIValue& kValue)
{
    uB_UInt uiIndex = 0;
    if (!GetIndex(eProperty, uiIndex))
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::SetGlobalProperty: Invalid property ID ") + IDText(eProperty) + ".\n");
        return;
    }
    // Storing first and notifying afterwards lets observers read the new value. An entry freed by
    // RemoveDynamicProperty has no subject, so it takes the value silently.
    GUI_GlobalProperties_t& rkEntry = m_pkGUIPropertyTable[uiIndex];
    rkEntry.kPropertyValue = kValue;
    if (rkEntry.pkPropertySubject != nullptr)
        rkEntry.pkPropertySubject->NotifyObservers();
}

void CGUIProperties::SetGlobalProperty(GlobalProperty_t eProperty, const CGUIValue& kValue,
                                       const CGUIValue::GUIValue_t& eType)
{
    // The conversion works on a copy, so the caller's value keeps its type.
    CGUIValue kConverted(kValue);
    kConverted.ConvertTo(eType);
    SetGlobalProperty(eProperty, kConverted);
}

void CGUIProperties::SetGlobalIntegerProperty(GlobalProperty_t eProperty, uB_Int iValue)
{
    SetGlobalProperty(eProperty, CGUIValue(iValue));
}

void CGUIProperties::SetGlobalFloatProperty(GlobalProperty_t eProperty, uB_Float fValue)
{
    // CGUIValue is built from a double, so the float is widened first.
    SetGlobalProperty(eProperty, CGUIValue(static_cast<double>(fValue)));
}

void CGUIProperties::SetGlobalTextProperty(GlobalProperty_t eProperty, const uB_String& kValue)
{
    SetGlobalProperty(eProperty, CGUIValue(kValue, CGUIValue::UB_STRING));
}

void CGUIProperties::SetGlobalColorProperty(GlobalProperty_t eProperty, uB_UInt uiColor)
{
    CGUIValue kValue(uiColor);
    // Colors are stored as hex values. GetGlobalColorProperty reads them back through ToInt and
    // casts the result to unsigned.
    kValue.ConvertTo(CGUIValue::UB_HEX);
    SetGlobalProperty(eProperty, kValue);
}

void CGUIProperties::SetGlobalBoolProperty(GlobalProperty_t eProperty, uB_Bool bValue)
{
    SetGlobalProperty(eProperty, CGUIValue(bValue));
}

const CGUIValue& CGUIProperties::GetGlobalProperty(GlobalProperty_t eProperty) const
{
    uB_UInt uiIndex = 0;
    if (!GetIndex(eProperty, uiIndex))
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::GetGlobalProperty: Invalid property ID ") + IDText(eProperty) + ".\n");
        // Unlike the setters, which log and return, an unknown ID throws. The returned reference
        // points into the table array, which Grow replaces, so it must not be kept across
        // AddDynamicProperty.
        throw CGUIException();
    }
    return m_pkGUIPropertyTable[uiIndex].kPropertyValue;
}

uB_Int CGUIProperties::GetGlobalIntegerProperty(GlobalProperty_t eProperty) const
{
    return GetGlobalProperty(eProperty).ToInt();
}

uB_UInt CGUIProperties::GetGlobalColorProperty(GlobalProperty_t eProperty) const
{
    return static_cast<uB_UInt>(GetGlobalProperty(eProperty).ToInt());
}

uB_Float CGUIProperties::GetGlobalFloatProperty(GlobalProperty_t eProperty) const
{
    return GetGlobalProperty(eProperty).ToFloat();
}

uB_String CGUIProperties::GetGlobalTextProperty(GlobalProperty_t eProperty) const
{
    return GetGlobalProperty(eProperty).ToString();
}

uB_Bool CGUIProperties::GetGlobalBoolProperty(GlobalProperty_t eProperty) const
{
    return GetGlobalProperty(eProperty).ToBool();
}

void CGUIProperties::AddObserver(GlobalProperty_t eProperty, CGUIObserver* pkObserver)
{
    uB_UInt uiIndex = 0;
    // Freed entries have no subject, so observers can only attach to live properties.
    if (!GetIndex(eProperty, uiIndex) || m_pkGUIPropertyTable[uiIndex].pkPropertySubject == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::AddObserver: Invalid property ID ") + IDText(eProperty) + ".\n");
        return;
    }
    m_pkGUIPropertyTable[uiIndex].pkPropertySubject->AddObserver(pkObserver);
}

void CGUIProperties::RemoveObserver(GlobalProperty_t eProperty, CGUIObserver* pkObserver)
{
    uB_UInt uiIndex = 0;
    if (!GetIndex(eProperty, uiIndex) || m_pkGUIPropertyTable[uiIndex].pkPropertySubject == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::RemoveObserver: Invalid property ID ") + IDText(eProperty) + ".\n");
        return;
    }
    m_pkGUIPropertyTable[uiIndex].pkPropertySubject->RemoveObserver(pkObserver);
}

void CGUIProperties::Grow(uB_UInt uiNewSize)
{
    // If the capacity already suffices, only the size moves and the reused entries get empty
    // values. Their subject pointers are not touched here; AddDynamicProperty installs one only in
    // the slot it takes.
    if (uiNewSize <= m_uiGUIPropertyTableCapacity)
    {
        // Entries beyond the old size were never used or were freed: they start free and empty.
        for (uB_UInt i = m_uiGUIPropertyTableSize; i < uiNewSize; ++i)
            m_pkGUIPropertyTable[i].kPropertyValue = CGUIValue();
        m_uiGUIPropertyTableSize = uiNewSize;
        return;
    }
    // Half as much again as needed, so that repeated growth copies each entry a bounded number of times.
    unsigned long long ullCapacity = static_cast<unsigned long long>(uiNewSize) + uiNewSize / 2;
    if (ullCapacity > cuiMaxTableSize)
        ullCapacity = cuiMaxTableSize;
    const uB_UInt uiCapacity = static_cast<uB_UInt>(ullCapacity);
    GUI_GlobalProperties_t* pkNew = new GUI_GlobalProperties_t[uiCapacity];
    for (uB_UInt i = 0; i < m_uiGUIPropertyTableSize; ++i)
    {
        pkNew[i].kPropertyValue = m_pkGUIPropertyTable[i].kPropertyValue;
        // Subjects move by pointer, so observers attached to existing entries stay attached after
        // the array is replaced.
        pkNew[i].pkPropertySubject = m_pkGUIPropertyTable[i].pkPropertySubject;
    }
    // Frees only the array; subjects are owned by the new array from here on.
    delete[] m_pkGUIPropertyTable;
    m_pkGUIPropertyTable = pkNew;
    m_uiGUIPropertyTableCapacity = uiCapacity;
    m_uiGUIPropertyTableSize = uiNewSize;
}

GlobalProperty_t CGUIProperties::AddDynamicProperty(const CGUIValue& kValue)
{
    uB_UInt uiIndex = m_uiGUIPropertyTableSize;
    // The search begins at the hint. Slots below it are either in use or were freed, and freeing
    // lowers the hint again.
    for (uB_UInt i = m_uiFirstFreeHint; i < m_uiGUIPropertyTableSize; ++i)
    {
        if (m_pkGUIPropertyTable[i].pkPropertySubject == nullptr)
        {
            uiIndex = i;
            break;
        }
    }
    if (uiIndex == m_uiGUIPropertyTableSize)
    {
        // Refuses before Grow can pass the capacity cap, returning DUMMY_PROPERTY instead of a new
        // ID.
        if (m_uiGUIPropertyTableSize > cuiMaxTableSize - cuiDynamicGrowth)
        {
            GUI_LOG_ERROR(uB_String("CGUIProperties::AddDynamicProperty: The property table is full.\n"));
            return DUMMY_PROPERTY;
        }
        // Example: size 60 with no free slot grows to 70, and the new entry takes index 60.
        Grow(m_uiGUIPropertyTableSize + cuiDynamicGrowth);
    }
    m_pkGUIPropertyTable[uiIndex].kPropertyValue = kValue;
    m_pkGUIPropertyTable[uiIndex].pkPropertySubject = new CGUISubject();
    m_uiFirstFreeHint = uiIndex + 1;
    // Index back to ID. Example: index 60 with offset 18 gives ID 42.
    return static_cast<GlobalProperty_t>(static_cast<uB_Int>(uiIndex - cuiPropertyIndexOffset));
}

void CGUIProperties::RemoveDynamicProperty(GlobalProperty_t eProperty)
{
    uB_UInt uiIndex = 0;
    if (!GetIndex(eProperty, uiIndex))
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::RemoveDynamicProperty: Invalid property ID ") + IDText(eProperty) +
                      ".\n");
        return;
    }
    GUI_GlobalProperties_t& rkEntry = m_pkGUIPropertyTable[uiIndex];
    // The size never shrinks. The slot stays inside the table, with a zero value, until
    // AddDynamicProperty reuses it.
    rkEntry.kPropertyValue = CGUIValue(0u);
    CGUISubject* pkSubject = rkEntry.pkPropertySubject;
    // The entry is marked free before its subject is destroyed, so during that destruction the
    // property no longer accepts observers.
    rkEntry.pkPropertySubject = nullptr;
    delete pkSubject;
    // Only dynamic slots lower the hint, keeping the search clear of the fixed range.
    if (uiIndex >= cuiNOFGlobalProperties && uiIndex < m_uiFirstFreeHint)
        m_uiFirstFreeHint = uiIndex;
}

void CGUIProperties::ReadGlobalPropertiesFromFile(const uB_String& kFileName)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    uB_String kPath(kFileName);
    try
    {
        CGUIResourceManager& rkResources = rkManager.GetResourceManager();
        // The suffix is added before the prefix. Example: "Main" with both options becomes
        // "properties_" + "Main" + suffix.
        if (rkResources.GetPredictResourceFileExtension())
            kPath += CGUIStreamReader::GetInstance().GetFileSuffix();
        if (rkResources.GetAddResourceFilePrefix())
            kPath = uB_String("properties_") + kPath;
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n"));
        return;
    }
    GUI_LOG_DEBUG(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Opening file '") + kPath + "'.\n");

    CGUIResourceFileHandler& rkFiles = rkManager.GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file ") + kPath + ".\n");
        return;
    }

    // Stays null if the reader singleton could not be obtained, so ResetStreamingFile is then
    // skipped.
    CGUIStreamReader* pkReader = nullptr;
    try
    {
        pkReader = &CGUIStreamReader::GetInstance();
        pkReader->SetStreamingFile(pkFile);
        // Failures are logged and not passed on. Properties set before the failure keep their new
        // values, and the file is closed on every path after it opened.
        ReadProperties(kFileName, pkFile);
    }
    catch (CGUIStreamingException& rkException)
    {
        rkException.SetStreamingFilePath(kPath);
        GUI_LOG_ERROR(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Caught a streaming exception.") +
                      rkException.Report());
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Could not read properties.\n"));
    }
    if (pkReader != nullptr)
        pkReader->ResetStreamingFile();
    rkFiles.Close(pkFile);
}

void CGUIProperties::ReadProperties(const uB_String& kFileName, uB_File* pkFile)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("Properties");
    const uB_Int iVersion = rkReader.ReadStreamingFileHeader();
    // The version is checked right after the header, before any property is read.
    if (iVersion != ciPropertiesFileVersion)
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Invalid file version, got version ") +
                      uB_String(iVersion) + ", expected version " + uB_String(ciPropertiesFileVersion) + ".\n");
        throw CGUIException();
    }
    const uB_Int iFirst = rkReader.ReadInt("IDofFirstProp");
    const uB_Int iCount = rkReader.ReadInt("PropertyCount");
    // A negative count only warns; the loop below then runs zero times and the file name is still
    // recorded.
    if (iCount < 0)
    {
        GUI_LOG_WARNING(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Invalid property count ") +
                        uB_String(iCount) + ". No properties are read.\n");
    }
    else if (static_cast<unsigned long long>(iCount) * cullMinBytesPerProperty > pkFile->GetRemainingBytes())
    {
        // More blocks than the rest of the file can hold: refused before any property is added.
        GUI_LOG_WARNING(uB_String("CGUIProperties::ReadGlobalPropertiesFromFile: Invalid property count ") +
                        uB_String(iCount) + ". No properties are read.\n");
        // Example: a count of 1000 needs at least 4000 bytes left in the file.
        throw CGUIException();
    }
    // Signed 64-bit IDs: first + count cannot overflow.
    const long long llEnd = static_cast<long long>(iFirst) + (iCount < 0 ? 0 : iCount);
    for (long long llID = iFirst; llID < llEnd; ++llID)
    {
        rkReader.DeleteCommentTag("GlobalProp");
        CGUIValue kValue;
        kValue.ReadFromStream();
        const long long llIndex = llID + cuiPropertyIndexOffset;
        // An ID whose entry is live is overwritten, which notifies its observers. Any other ID
        // adds a new dynamic property, which may get a different ID than the one in the file.
        if (llIndex >= 0 && llIndex < static_cast<long long>(m_uiGUIPropertyTableSize) &&
            m_pkGUIPropertyTable[llIndex].pkPropertySubject != nullptr)
            SetGlobalProperty(static_cast<GlobalProperty_t>(llID), kValue);
        else
            AddDynamicProperty(kValue);
        (void)rkReader.ReadString("Comment");
        rkReader.DeleteCommentTag("/GlobalProp");
    }
    // The name is stored without prefix or suffix, and only after every block has been read; an
    // exception leaves the previous name.
    m_kPropertyFilename = kFileName;
}

void CGUIProperties::WriteGlobalPropertiesToFile(const uB_String& kPath) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(kPath, uB_File::FS_WRITEACCESS);
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        GUI_LOG_ERROR(uB_String("CGUIProperties::WriteGlobalPropertiesToFile: Could not open file '") + kPath + "'.\n");
        delete pkFile;
        return;
    }
    rkWriter.SetStreamingFile(pkFile);
    rkWriter.WriteCommentTag("Properties");
    rkWriter.WriteStreamingFileHeader(ciPropertiesFileVersion);
    // A first ID of -18 makes index 0 the first block. The order of tag, header, first ID, count
    // and blocks is the one ReadProperties expects.
    rkWriter.WriteInt(-static_cast<uB_Int>(cuiPropertyIndexOffset), "IDofFirstProp");
    // Only the fixed properties are written; dynamic ones do not reach the file.
    rkWriter.WriteInt(static_cast<uB_Int>(cuiNOFGlobalProperties), "PropertyCount");
    for (uB_UInt i = 0; i < cuiNOFGlobalProperties; ++i)
    {
        rkWriter.WriteCommentTag("GlobalProp");
        m_pkGUIPropertyTable[i].kPropertyValue.WriteToStream(false);
        // Example: entry 0 is labelled "PropID -18".
        rkWriter.WriteString(uB_String("PropID ") + uB_String(static_cast<uB_Int>(i) - static_cast<uB_Int>(cuiPropertyIndexOffset)),
                             "Comment");
        rkWriter.WriteCommentTag("/GlobalProp");
    }
    rkWriter.WriteCommentTag("/Properties");
    // The writer is detached before the file is deleted, so it no longer refers to it. The file
    // came from OpenPlatformFile, so it is deleted here rather than closed through the resource
    // file handler.
    rkWriter.SetStreamingFile(nullptr);
    delete pkFile;
}

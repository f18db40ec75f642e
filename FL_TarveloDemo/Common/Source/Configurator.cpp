/*
 * Reads the start-up configuration file into one Configurator: screen size, window flag, display
 * layers, resource and definition file names, background, streaming mode, profiling limits and
 * wrapper choices. LoadConfiguration first checks the file on disk, opens it through the shared
 * resource file handler, checks the header version, and then calls ReadContent. ReadContent reads
 * the fields in a fixed order, gated by that version, and calls ReadLayer once per layer. Every
 * refusal along the way, whether a tag mismatch, a version the reader does not know or a value out
 * of range, is rethrown as a single CGUIStreamingException that names the file and line.
 */
#include "Configurator.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "uB_File.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace NFootlight
{
namespace
{
// Wraps a file name in double quotes for log lines, so an empty or space-padded name stays
// visible.
uB_String Quoted(const uB_String& kName) { return uB_String("\"") + kName + uB_String("\""); }

// A value the rest of the program cannot use is refused like a malformed file: the caller's
// handler turns it into the streaming exception.
struct BadValue
{
};

// Only the listed pixel layouts pass, so a number read from the file becomes an ImageType_t only
// when it is one of these enumerators.
uB_Bool IsKnownColorFormat(uB_UInt uiFormat)
{
    switch (uiFormat)
    {
    case CGUICommonEnums::ALPHA_8: case CGUICommonEnums::ALPHA_4: case CGUICommonEnums::LUM_8:
    case CGUICommonEnums::LUM_4: case CGUICommonEnums::RGB_565: case CGUICommonEnums::BGR_565:
    case CGUICommonEnums::ABGR_4444: case CGUICommonEnums::BGRA_4444: case CGUICommonEnums::RGB_565_A8:
    case CGUICommonEnums::ARGB_4444: case CGUICommonEnums::RGBA_4444: case CGUICommonEnums::RGB_888:
    case CGUICommonEnums::BGR_888: case CGUICommonEnums::ARGB_8888: case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888: case CGUICommonEnums::BGRA_8888: case CGUICommonEnums::RGB_8888:
        return true;
    default:
        return false;
    }
}

// Accepts 1 through MAX_SIDE inclusive. With MAX_SIDE at 32767, the values 0, -5 and 32768 are all
// logged and refused, while 1 and 32767 pass.
void CheckSide(uB_Int iSide, const char* pcWhat)
{
    if (iSide < 1 || iSide > static_cast<uB_Int>(Configurator::MAX_SIDE))
    {
        GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: ") + uB_String(pcWhat) +
                      uB_String(" out of range: ") + uB_String(iSide) + uB_String(".\n"));
        throw BadValue();
    }
}
// A file that is there but cannot serve (empty, a folder, not readable) would only be reported
// as missing by the file handler: it is named for what it is. Files in a resource file and files
// that are not there at all take the usual way.
uB_Bool IsUsableOnDisk(CGUIResourceFileHandler& rkFiles, const uB_String& kName)
{
    // A size the handler can report means the name is served by the handler itself. Open is left
    // to deal with it and no disk check is made.
    uB_UInt uiPackedSize = 0;
    if (rkFiles.GetFileInformation(kName, uiPackedSize, nullptr))
        return true;
    // The disk path is the handler's resource path prefix followed by the name, the same place
    // Open would look for a loose file.
    uB_UTF8* pcPath = (rkFiles.GetResourcePathPrefix() + kName).ToUTF8_Alloc();
    const std::string kPath(reinterpret_cast<const char*>(pcPath));
    delete[] pcPath;
    struct stat kStat;
    // When stat fails the file is absent or unreachable. True is returned so that Open fails and
    // the usual "could not open" message is logged.
    if (stat(kPath.c_str(), &kStat) != 0)
        return true;
    const char* pcProblem = nullptr;
    // Checked in order: folder, then readability, then zero length. A folder is named as a folder
    // even if it is also unreadable. Only regular files are tested for being empty.
    if (S_ISDIR(kStat.st_mode))
        pcProblem = "is a folder, not a file";
    else if (access(kPath.c_str(), R_OK) != 0)
        pcProblem = "cannot be read";
    else if (S_ISREG(kStat.st_mode) && kStat.st_size == 0)
        pcProblem = "is empty";
    // No problem found means the file is left to Open as usual.
    if (pcProblem == nullptr)
        return true;
    GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: The configuration file ") + Quoted(kName) +
                  uB_String(" ") + uB_String(pcProblem) + uB_String(".\n"));
    return false;
}
}  // namespace

// The defaults are what the getters return for any field the file's version does not contain. For
// an empty file name they are the whole result, since LoadConfiguration then reads nothing.
Configurator::Configurator()
    : m_uiVersion(0), m_iScreenWidth(0), m_iScreenHeight(0), m_bResizable(false), m_bBkgEnabled(false),
      m_uiBkgColor(0xFF000000), m_eStreamingMode(FILE_TYPE_XML), m_bProfilingActive(false), m_uiMemoryAvailable(0),
      m_uiMemoryUsageWarning(0), m_uiMemoryUsageAlert(0), m_eProfilingFont(static_cast<FontResource_t>(0)),
      m_eGfxWrap(CGUICommonEnums::UDRW), m_eFntWrap(CGUICommonEnums::FREETYPE), m_uiFTCacheSize(0), m_uiFTMaxFaces(0)
{
}

// The reference points into the layer array held by this object. Indices run from 0 to
// GetLayerCount() - 1.
LayerConfiguration_t& Configurator::GetLayerConfig(const uB_UInt& uiIndex)
{
    if (uiIndex >= m_kLayerConfig.GetQuantity())
    {
        GUI_LOG_ERROR(uB_String("Configurator::GetLayerConfig: requested index is out of bounds.\n"));
        throw CGUIException();
    }
    return m_kLayerConfig[uiIndex];
}

uB_Bool Configurator::LoadConfiguration(const uB_String& kConfigFileName)
{
    // An empty name is a success, not a failure: every field keeps its constructor default and
    // there are no layers.
    if (kConfigFileName.IsEmpty())
        return true;

    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Runs before Open so that an empty, unreadable or folder path gets its own message instead of
    // a generic open failure.
    if (!IsUsableOnDisk(rkFiles, kConfigFileName))
        return false;
    CGUIStreamReaderXML kReader;
    uB_File* pkFile = rkFiles.Open(kConfigFileName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A handle that exists but did not open is still handed back to Close before returning false.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        if (pkFile != nullptr)
            rkFiles.Close(pkFile);
        GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: Could not open file ") + Quoted(kConfigFileName) +
                      uB_String(".\n"));
        return false;
    }
    GUI_LOG_DEBUG(uB_String("Configurator::LoadConfiguration: Opened file ") + Quoted(kConfigFileName) +
                  uB_String(".\n"));
    kReader.SetStreamingFile(pkFile);
    try
    {
        kReader.DeleteCommentTag("Configuration");
        // The version decides which optional fields and tag groups ReadContent expects. It is
        // stored before ReadContent runs because ReadContent reads m_uiVersion.
        const uB_Int iVersion = kReader.ReadStreamingFileHeader();
        // Below 0 is as unknown as above the newest: neither says which layout follows.
        if (iVersion > MAX_FILE_VERSION || iVersion < 0)
        {
            GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: Invalid file version ") + uB_String(iVersion) +
                          uB_String(".\n"));
            throw CGUIStreamingException(kConfigFileName, kReader.GetCurLine(), uB_String(), uB_String());
        }
        m_uiVersion = static_cast<uB_UInt>(iVersion);
        ReadContent();
        kReader.DeleteCommentTag("/Configuration");
    }
    catch (...)
    {
        // The line is taken before the reader is reset and the file closed, so the report still
        // names the place where reading stopped.
        const uB_UInt uiLine = kReader.GetCurLine();
        kReader.ResetStreamingFile();
        rkFiles.Close(pkFile);
        // This catch-all turns BadValue, the version error and any reader exception into one
        // streaming exception type. The file is always closed before it leaves. Fields assigned
        // before the failure keep their values.
        CGUIStreamingException kException(kConfigFileName, uiLine, uB_String(), uB_String());
        GUI_LOG_ERROR(kException.Report());
        GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: Caught an exception while reading the configuration file.\n"));
        throw kException;
    }
    // On success the reader is detached from the file before the handle is returned to the
    // handler, the same order as on the failure path.
    kReader.ResetStreamingFile();
    rkFiles.Close(pkFile);
    return true;
}

void Configurator::ReadContent()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = m_uiVersion;
    // Version gates, all checked against the stored version: 2 adds Resizable, 3 adds Animations,
    // 5 adds the Display, Layers and Resources tag groups plus everything after StreamingMode, and
    // 6 adds the profiling Font. For example, a version 4 file has no layers and no tag groups.
    if (uiVersion >= 5)
        rkReader.DeleteCommentTag("Display");
    m_iScreenWidth = rkReader.ReadInt("ScreenWidth");
    CheckSide(m_iScreenWidth, "ScreenWidth");
    m_iScreenHeight = rkReader.ReadInt("ScreenHeight");
    CheckSide(m_iScreenHeight, "ScreenHeight");
    if (uiVersion >= 2)
        m_bResizable = rkReader.ReadBool("Resizable");
    if (uiVersion >= 5)
    {
        rkReader.DeleteCommentTag("/Display");
        rkReader.DeleteCommentTag("Layers");
        const uB_UInt uiLayerCount = rkReader.ReadUInt("LayerCount");
        // Each layer group must be present, so the count cannot run ahead of the file: a count
        // beyond the groups fails at the first missing tag.
        for (uB_UInt ui = 0; ui < uiLayerCount; ++ui)
            ReadLayer();
        rkReader.DeleteCommentTag("/Layers");
    }
    m_kResourcePathPrefix = rkReader.ReadString("ResourcePathPrefix");
    if (uiVersion >= 5)
        rkReader.DeleteCommentTag("Resources");
    if (uiVersion >= 3)
        m_kAnimationsResFile = rkReader.ReadString("Animations");
    m_kImageResFile = rkReader.ReadString("Images");
    m_kFontResFile = rkReader.ReadString("Fonts");
    m_kSoundResFile = rkReader.ReadString("Sounds");
    m_kGenResFile = rkReader.ReadString("GeneralResources");
    m_kDataPoolFile = rkReader.ReadString("DataPool");
    m_kPropResFile = rkReader.ReadString("Properties");
    m_kLanguageFile = rkReader.ReadString("Language");
    if (uiVersion >= 5)
        rkReader.DeleteCommentTag("/Resources");
    m_bBkgEnabled = rkReader.ReadBool("BackgroundEnabled");
    m_uiBkgColor = rkReader.ReadHex("BackgroundColor");
    m_kDialogFile = rkReader.ReadString("Dialog");
    m_eStreamingMode = static_cast<FileType_t>(rkReader.ReadInt("StreamingMode"));
    // Files older than version 5 end here. Profiling, wrappers and FreeType limits keep their
    // constructor defaults.
    if (uiVersion < 5)
        return;
    m_bProfilingActive = rkReader.ReadBool("ProfilingActive");
    // The Profiling group is present only when ProfilingActive is true. Otherwise the reader goes
    // straight on to GfxWrap.
    if (m_bProfilingActive)
    {
        rkReader.DeleteCommentTag("Profiling");
        m_uiMemoryAvailable = rkReader.ReadUInt("MemoryAvailable");
        m_uiMemoryUsageWarning = rkReader.ReadUInt("MemoryUsageWarning");
        m_uiMemoryUsageAlert = rkReader.ReadUInt("MemoryUsageAlert");
        if (uiVersion >= 6)
            m_eProfilingFont = static_cast<FontResource_t>(rkReader.ReadInt("Font"));
        rkReader.DeleteCommentTag("/Profiling");
    }
    // The wrapper numbers are cast without a range check, unlike the layer color format.
    m_eGfxWrap = static_cast<CGUICommonEnums::GraphicsWrapper_t>(rkReader.ReadUInt("GfxWrap"));
    m_eFntWrap = static_cast<CGUICommonEnums::FontWrapper_t>(rkReader.ReadUInt("FntWrap"));
    m_uiFTCacheSize = rkReader.ReadUInt("FTCacheSize");
    m_uiFTMaxFaces = rkReader.ReadUInt("FTMaxFaces");
}

void Configurator::ReadLayer()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Each layer is built in a local copy and added only after it passes every check, so a refused
    // layer never reaches m_kLayerConfig.
    LayerConfiguration_t kLayer;
    kLayer.m_bVisible = false;  // a configured layer starts hidden until the program shows it
    rkReader.DeleteCommentTag("Layer");
    kLayer.m_uiLayerID = rkReader.ReadUInt("ID");
    kLayer.m_uiWidth = rkReader.ReadUInt("Width");
    kLayer.m_uiPaddedWidth = rkReader.ReadUInt("PaddedWidth");
    kLayer.m_uiHeight = rkReader.ReadUInt("Height");
    // All fields, up to the closing tag, are read before any check. A tag mismatch therefore fails
    // first, and the checks see a complete group.
    const uB_UInt uiFormat = rkReader.ReadUInt("ColorFormat");
    kLayer.m_uiNumBuffers = rkReader.ReadUInt("BufferCount");
    rkReader.DeleteCommentTag("/Layer");

    // The graphics environment sizes buffers from these values: refuse what it cannot hold.
    if (kLayer.m_uiWidth < 1 || kLayer.m_uiWidth > MAX_SIDE || kLayer.m_uiHeight < 1 || kLayer.m_uiHeight > MAX_SIDE ||
        kLayer.m_uiPaddedWidth < kLayer.m_uiWidth || kLayer.m_uiPaddedWidth > MAX_SIDE)
    {
        GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: layer ") + uB_String(kLayer.m_uiLayerID) +
                      uB_String(" has an invalid size.\n"));
        throw BadValue();
    }
    // Only single or double buffering is accepted: 0 and 3 are both refused.
    if (kLayer.m_uiNumBuffers < 1 || kLayer.m_uiNumBuffers > 2)
    {
        GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: layer ") + uB_String(kLayer.m_uiLayerID) +
                      uB_String(" has an invalid buffer count.\n"));
        throw BadValue();
    }
    if (!IsKnownColorFormat(uiFormat))
    {
        GUI_LOG_ERROR(uB_String("Configurator::LoadConfiguration: layer ") + uB_String(kLayer.m_uiLayerID) +
                      uB_String(" has an unknown color format.\n"));
        throw BadValue();
    }
    kLayer.m_ePixFormat = static_cast<CGUICommonEnums::ImageType_t>(uiFormat);
    m_kLayerConfig.AddElement(kLayer, true);
}
}  // namespace NFootlight

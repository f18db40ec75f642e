// NFootlight::Configurator: the shell's configuration file (screen, layers, definition files,
// background, streaming mode, profiling), read once at start-up.
#ifndef FOOTLIGHT_CONFIGURATOR_H
#define FOOTLIGHT_CONFIGURATOR_H

#include "GUICommonEnums.h"
#include "GUIStreamTypes.h"
#include "GUITypes.h"
#include "GfxEnv.h"
#include "uB_String.h"
#include "uB_TArray.h"

namespace NFootlight
{
class Configurator
{
public:
    // The newest file version this reader understands.
    static constexpr uB_Int MAX_FILE_VERSION = 6;
    // Largest side of a screen or layer the program accepts.
    static constexpr uB_UInt MAX_SIDE = 32767;

    Configurator();

    // True for an empty name (defaults kept) or a file read completely; false when the file
    // cannot be opened. Bad content throws CGUIStreamingException after logging; the values read
    // up to the failure stay.
    uB_Bool LoadConfiguration(const uB_String& kConfigFileName);

    uB_UInt GetVersion() const { return m_uiVersion; }
    uB_Int GetScreenWidth() const { return m_iScreenWidth; }
    uB_Int GetScreenHeight() const { return m_iScreenHeight; }
    uB_Bool IsWindowResizable() const { return m_bResizable; }
    uB_UInt GetLayerCount() const { return m_kLayerConfig.GetQuantity(); }
    // Logs and throws CGUIException for an index at or beyond the layer count.
    LayerConfiguration_t& GetLayerConfig(const uB_UInt& uiIndex);
    const uB_String& GetResourcePathPrefix() const { return m_kResourcePathPrefix; }
    const uB_String& GetAnimationsFileName() const { return m_kAnimationsResFile; }
    const uB_String& GetImageFileName() const { return m_kImageResFile; }
    const uB_String& GetFontFileName() const { return m_kFontResFile; }
    const uB_String& GetSoundFileName() const { return m_kSoundResFile; }
    const uB_String& GetGenResFileName() const { return m_kGenResFile; }
    const uB_String& GetDataPoolFileName() const { return m_kDataPoolFile; }
    const uB_String& GetPropertyFileName() const { return m_kPropResFile; }
    const uB_String& GetLanguageFileName() const { return m_kLanguageFile; }
    uB_Bool IsBackgroundEnabled() const { return m_bBkgEnabled; }
    uB_UInt GetBackgroundColor() const { return m_uiBkgColor; }
    uB_String GetDialogFileName() const { return m_kDialogFile; }
    FileType_t GetStreamingMode() const { return m_eStreamingMode; }
    uB_Bool IsProfilingActive() const { return m_bProfilingActive; }
    uB_UInt GetMemoryAvailable() const { return m_uiMemoryAvailable; }
    uB_UInt GetMemoryUsageWarning() const { return m_uiMemoryUsageWarning; }
    uB_UInt GetMemoryUsageAlert() const { return m_uiMemoryUsageAlert; }
    FontResource_t GetProfilingFont() const { return m_eProfilingFont; }
    CGUICommonEnums::GraphicsWrapper_t GetGfxWrap() const { return m_eGfxWrap; }
    CGUICommonEnums::FontWrapper_t GetFntWrap() const { return m_eFntWrap; }
    uB_UInt GetFTCacheSize() const { return m_uiFTCacheSize; }
    uB_UInt GetFTMaxFaces() const { return m_uiFTMaxFaces; }

private:
    Configurator(const Configurator&);
    Configurator& operator=(const Configurator&);

    // Everything after the opening "Configuration" tag; throws on any mismatch or bad value.
    void ReadContent();
    void ReadLayer();

    uB_UInt m_uiVersion;
    uB_Int m_iScreenWidth;
    uB_Int m_iScreenHeight;
    uB_Bool m_bResizable;
    uB_String m_kResourcePathPrefix;
    uB_String m_kAnimationsResFile;
    uB_String m_kImageResFile;
    uB_String m_kFontResFile;
    uB_String m_kSoundResFile;
    uB_String m_kGenResFile;
    uB_String m_kDataPoolFile;
    uB_String m_kPropResFile;
    uB_String m_kLanguageFile;
    uB_Bool m_bBkgEnabled;
    uB_UInt m_uiBkgColor;
    uB_String m_kDialogFile;
    FileType_t m_eStreamingMode;
    uB_Bool m_bProfilingActive;
    uB_UInt m_uiMemoryAvailable;
    uB_UInt m_uiMemoryUsageWarning;
    uB_UInt m_uiMemoryUsageAlert;
    FontResource_t m_eProfilingFont;
    CGUICommonEnums::GraphicsWrapper_t m_eGfxWrap;
    CGUICommonEnums::FontWrapper_t m_eFntWrap;
    uB_UInt m_uiFTCacheSize;
    uB_UInt m_uiFTMaxFaces;
    uB_TArray<LayerConfiguration_t> m_kLayerConfig;
};
}  // namespace NFootlight

#endif

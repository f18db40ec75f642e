// NFootlight::CFootlightBase: the runtime shell of a program: command line, configuration,
// platform wrappers, root object and main loop, and the clean shut-down after any failure.
#ifndef FOOTLIGHT_FOOTLIGHTBASE_H
#define FOOTLIGHT_FOOTLIGHTBASE_H

#include "Configurator.h"
#include "uB_String.h"
#include "uB_Types.h"

namespace NFootlight
{
class CFootlightBase
{
public:
    // Process exit codes: failures are not hidden behind 0.
    enum ExitCode_t
    {
        EXIT_OK = 0,
        EXIT_FAILURE_CODE = 1
    };

    CFootlightBase();
    virtual ~CFootlightBase();

    // The first argument is the program name. Never throws: problems become log lines.
    void ProcessCommandLine(uB_UInt uiArgCount, uB_String* pkArgs);
    void PrintUsage();
    // False after the usage text, or when the file cannot be opened; bad content throws.
    uB_Bool LoadConfiguration();
    // Throws CGUIException before the configuration was loaded.
    Configurator& GetRuntimeConfig();
    uB_String GetConfigurationFile() const { return m_kConfigurationFile; }
    uB_Int GetScreenWidth() const;
    uB_Int GetScreenHeight() const;
    uB_Bool IsWindowResizable() const;
    uB_String GetKeyboardDevice() const { return m_kKeyboardDevice; }
    uB_String GetMouseDevice() const { return m_kMouseDevice; }
    uB_String GetTouchDevice() const { return m_kTouchDevice; }
    uB_String GetRemoteDevice() const { return m_kRemoteDevice; }
    uB_Int GetTouchSizeX() const { return m_iTouchSizeX; }
    uB_Int GetTouchSizeY() const { return m_iTouchSizeY; }
    uB_Int GetTouchOffsetX() const { return m_iTouchOffsetX; }
    uB_Int GetTouchOffsetY() const { return m_iTouchOffsetY; }
    uB_Bool IsInputDebugModeEnabled() const { return m_bInputDebugMode; }
    uB_Bool IsInputCalibrationEnabled() const { return m_bInputCalibration; }
    uB_Bool IsUsagePrinted() const { return m_bUsagePrinted; }

    virtual void ConstructWrapperClasses() = 0;
    virtual void DestructWrapperClasses();
    // Builds the root object, runs the main loop until quit and destroys the root.
    void CreateGUI();
    virtual void UpdateWindowTitle();
    // Hook after the wrappers are gone.
    void DeInit();

    // The whole run after the command line: configuration, wrappers, GUI, teardown. Returns the
    // process exit code; no exception leaves it.
    int Run();

protected:
    void CommonInit();

    uB_Bool m_bUsagePrinted;
    uB_String m_kConfigurationFile;
    uB_Int m_iScreenWidth;
    uB_Int m_iScreenHeight;
    uB_String m_kKeyboardDevice;
    uB_String m_kMouseDevice;
    uB_String m_kTouchDevice;
    uB_String m_kRemoteDevice;
    uB_Int m_iTouchSizeX;
    uB_Int m_iTouchSizeY;
    uB_Int m_iTouchOffsetX;
    uB_Int m_iTouchOffsetY;
    uB_Bool m_bInputDebugMode;
    uB_Bool m_bInputCalibration;
    Configurator* m_pkConfigurator;

private:
    CFootlightBase(const CFootlightBase&);
    CFootlightBase& operator=(const CFootlightBase&);
};

// One pass of the current root object's main loop, for hosts that drive the loop themselves.
void RunOnce();
}  // namespace NFootlight

#endif

// Test helper: an X server for tests that need one: the one DISPLAY names, else an Xvfb of our own, stopped with the helper.
#ifndef XSERVER_H
#define XSERVER_H

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class CXServer
{
public:
    // Sets DISPLAY for the process; Ready() tells whether a server answers.
    CXServer()
    {
        const char* pc = std::getenv("DISPLAY");
        if (pc != nullptr && *pc != 0 && Answers())
        {
            m_bReady = true;
            return;
        }
        StartXvfb();
    }
    ~CXServer()
    {
        if (m_iPid > 0)
        {
            kill(m_iPid, SIGTERM);
            int iStatus = 0;
            waitpid(m_iPid, &iStatus, 0);
        }
    }
    bool Ready() const { return m_bReady; }
    const std::string& Why() const { return m_kWhy; }

private:
    CXServer(const CXServer&);
    CXServer& operator=(const CXServer&);

    static bool Answers()
    {
        Display* pk = XOpenDisplay(nullptr);
        if (pk == nullptr)
            return false;
        XCloseDisplay(pk);
        return true;
    }

    // Xvfb picks a free display number and writes it to the pipe when it accepts connections.
    void StartXvfb()
    {
        int aiPipe[2];
        if (pipe(aiPipe) != 0)
        {
            m_kWhy = "no pipe";
            return;
        }
        m_iPid = fork();
        if (m_iPid == 0)
        {
            close(aiPipe[0]);
            const int iNull = open("/dev/null", O_WRONLY);
            if (iNull >= 0)
            {
                dup2(iNull, 1);
                dup2(iNull, 2);
            }
            const std::string kFd = std::to_string(aiPipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", kFd.c_str(), "-nolisten", "tcp", "-screen", "0", "64x64x24",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(aiPipe[1]);
        if (m_iPid < 0)
        {
            close(aiPipe[0]);
            m_kWhy = "fork failed";
            return;
        }
        std::string kNumber;
        pollfd kWait = {aiPipe[0], POLLIN, 0};
        while (poll(&kWait, 1, 10000) > 0)
        {
            char c = 0;
            if (read(aiPipe[0], &c, 1) != 1 || c == '\n')
                break;
            kNumber += c;
        }
        close(aiPipe[0]);
        if (kNumber.empty())
        {
            m_kWhy = "Xvfb did not start (is the xvfb package installed?)";
            return;
        }
        setenv("DISPLAY", (":" + kNumber).c_str(), 1);
        m_bReady = Answers();
        if (!m_bReady)
            m_kWhy = "Xvfb on :" + kNumber + " does not answer";
    }

    bool m_bReady = false;
    int m_iPid = -1;
    std::string m_kWhy;
};

#endif

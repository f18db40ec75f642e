/* GUIVideoJpegFrame: one Motion-JPEG frame decoded by libjpeg in a C-only frame, row by row. */
#ifndef GUIVIDEOJPEGFRAME_H
#define GUIVIDEOJPEGFRAME_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Called once per decoded row with width x 3 bytes R, G, B. */
typedef void (*GUIVideoJpegRowFn)(void* pvContext, const unsigned char* pubRGB, unsigned uiRow);

typedef struct
{
    const unsigned char* pubPriming; /* a stream whose tables are read before the frame's */
    size_t uPrimingSize;
    const unsigned char* pubFrame;
    size_t uFrameSize;
    unsigned uiWidth; /* the frame must have exactly this size */
    unsigned uiHeight;
    unsigned char* pubRow; /* at least uiWidth x 3 bytes */
    GUIVideoJpegRowFn pfnRow;
    void* pvContext;
    /* When libjpeg can write the destination's byte order itself (iColourSpace, a J_COLOR_SPACE
       other than 0), rows go straight into pubDirect, uDirectPitch bytes apart, and pfnRow is
       not called. */
    int iColourSpace;
    unsigned char* pubDirect;
    size_t uDirectPitch;
} GUIVideoJpegJob_t;

enum
{
    GUI_VIDEO_JPEG_OK = 0,
    GUI_VIDEO_JPEG_ERROR = 1,      /* libjpeg's message is in the message buffer */
    GUI_VIDEO_JPEG_SIZE = 2,       /* the frame's size differs from the expected one */
    GUI_VIDEO_JPEG_COMPONENTS = 3  /* neither 1 nor 3 components */
};

/* Never ends the process and prints nothing: libjpeg's errors return here through setjmp, its
   warnings are dropped. acMessage receives at most uMessageSize - 1 characters and a 0. */
int GUIVideoDecodeJpegFrame(const GUIVideoJpegJob_t* pkJob, char* acMessage, size_t uMessageSize);

#ifdef __cplusplus
}
#endif

#endif

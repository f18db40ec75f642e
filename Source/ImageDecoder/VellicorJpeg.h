/* VellicorJpeg: the JPEG decoder module's libjpeg work, in C so that libjpeg's error exit leaves
   by longjmp across C frames only and no C++ exception ever crosses libjpeg. */
#ifndef VELLICORJPEG_H
#define VELLICORJPEG_H

#include <setjmp.h>
#include <stddef.h>
#include <stdio.h>

#include <jpeglib.h>

#include "uPic_JpegScanCheck.h"

#ifdef __cplusplus
extern "C" {
#endif

enum
{
    VELLICOR_INPUT_BUFFER_SIZE = 4096
};

/* The error manager: libjpeg's standard one with the recovery point, the standard warning
   output kept for the warnings that are not errors, and the message of the last error. */
typedef struct VellicorErrorMgr
{
    struct jpeg_error_mgr pub;
    jmp_buf kJump;
    void (*pfnStandardEmit)(j_common_ptr, int);
    char acMessage[JMSG_LENGTH_MAX];
} VellicorErrorMgr;

/* One load. The callbacks must not throw and must not longjmp. */
typedef struct VellicorJob
{
    /* Reads up to uiCount bytes of the file; 0 at its end. */
    unsigned (*pfnRead)(void* pvUser, unsigned char* pub, unsigned uiCount);
    /* The size and the output components are known: nonzero to go on (the caller has made room). */
    int (*pfnStart)(void* pvUser, unsigned uiWidth, unsigned uiHeight, int iComponents);
    /* The next row from the top: its samples, or null for a row that libjpeg did not deliver. */
    void (*pfnRow)(void* pvUser, const unsigned char* pubSamples);
    void* pvUser;
    unsigned long long ullFileSize;
    unsigned char* pubInput; /* VELLICOR_INPUT_BUFFER_SIZE bytes, the instance's own */
} VellicorJob;

enum
{
    VELLICOR_OK = 0,
    VELLICOR_LIBJPEG_ERROR = 1, /* the library's message is in the error manager */
    VELLICOR_COLOUR_SPACE = 2,  /* CMYK or YCCK */
    VELLICOR_TOO_LARGE = 3,     /* sides past 32767, or more pixels than the file's bits can code */
    VELLICOR_REFUSED = 4        /* pfnStart said no */
};

/* Decodes the file with a fresh library state in pkInfo, destroyed again on every way out. */
int VellicorDecode(struct jpeg_decompress_struct* pkInfo, VellicorErrorMgr* pkErr, const VellicorJob* pkJob);

#ifdef __cplusplus
}
#endif

#endif

/*
 * Lets the game call SDL by its ordinary function names while the library itself is opened at run
 * time. Each row of the table goes through EMBER_SDL to EMBER_FORWARD, which is given
 * SdlLibrary::Function as the way to find the real function, along with the signature and the
 * arguments to pass on. SDL.h supplies the types used in those signatures. All forwarders share
 * the one library object inside Function, so no separate opening call has to come first. Under
 * Emscripten the table is left out, because SDL is linked in there.
 */
#include "engine/core/SdlLibrary.hpp"

#include <SDL.h>

#include "engine/core/DynamicLibrary.hpp"

namespace ember {

// The lookup shared by the forwarders in the table below. It returns an untyped pointer and knows
// nothing about the function's parameters; the signature in the table row alone decides how that
// pointer is called. A row that disagrees with SDL is therefore not caught here: the lookup
// succeeds by name and the call then passes its arguments wrongly. It is static and needs no
// setup, so whichever SDL call comes first is the one that opens the library.
void* SdlLibrary::Function(const char* name) {
    // Being a local static, this is constructed when control first reaches it and then kept until
    // the program exits, so pointers already handed out do not outlive the library during normal
    // running. C++ also guarantees a single construction if two threads make their first SDL call
    // at once. Moving it to namespace scope would open SDL at program start, even in runs that
    // never use it. The name is the versioned run-time one that Linux systems install for SDL2,
    // not the unversioned libSDL2.so that usually comes with development packages.
    static DynamicLibrary library({"libSDL2-2.0.so.0"});
    // The name must be spelled exactly as SDL exports it, case included: SDL_RWclose is found,
    // while SDL_RWClose would not be. Since a symbol is looked up only when asked for, a
    // misspelled one shows up when it is requested, not when the library opens.
    return library.Require(name);
}

}  // namespace ember

#ifndef __EMSCRIPTEN__

// Every SDL function the game calls; a call to one missing here does not link: add its line.
#define EMBER_SDL(ret, name, params, args) \
    EMBER_FORWARD(ember::SdlLibrary::Function, ret, name, params, args)

// A row holds the return type, the SDL name, the parameter list and the arguments to pass on, in
// the same order. The parentheses around the last two keep their commas from splitting them into
// more macro arguments: SDL_RenderCopy has four parameters but still fills just one slot with
// them. A function without parameters writes () twice. To add one, copy its types from SDL.h and
// name the parameters a, b, c and so on. Variadic functions do not fit this form, since their
// extra arguments have no names to list.
EMBER_SDL(SDL_RWops*, SDL_AllocRW, (), ())
EMBER_SDL(int, SDL_AudioInit, (const char* a), (a))
EMBER_SDL(int, SDL_BuildAudioCVT,
          (SDL_AudioCVT * a, SDL_AudioFormat b, Uint8 c, int d, SDL_AudioFormat e, Uint8 f, int g),
          (a, b, c, d, e, f, g))
EMBER_SDL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID a), (a))
EMBER_SDL(int, SDL_ConvertAudio, (SDL_AudioCVT * a), (a))
EMBER_SDL(int, SDL_ConvertPixels,
          (int a, int b, Uint32 c, const void* d, int e, Uint32 f, void* g, int h),
          (a, b, c, d, e, f, g, h))
EMBER_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
          (void* a, int b, int c, int d, int e, Uint32 f), (a, b, c, d, e, f))
EMBER_SDL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * a, int b, Uint32 c), (a, b, c))
EMBER_SDL(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * a, Uint32 b, int c, int d, int e),
          (a, b, c, d, e))
EMBER_SDL(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * a, SDL_Surface* b), (a, b))
EMBER_SDL(SDL_Window*, SDL_CreateWindow, (const char* a, int b, int c, int d, int e, Uint32 f),
          (a, b, c, d, e, f))
EMBER_SDL(void, SDL_Delay, (Uint32 a), (a))
EMBER_SDL(void, SDL_DestroyRenderer, (SDL_Renderer * a), (a))
EMBER_SDL(void, SDL_DestroyTexture, (SDL_Texture * a), (a))
EMBER_SDL(void, SDL_DestroyWindow, (SDL_Window * a), (a))
EMBER_SDL(void, SDL_FreeRW, (SDL_RWops * a), (a))
EMBER_SDL(void, SDL_FreeSurface, (SDL_Surface * a), (a))
EMBER_SDL(void, SDL_GameControllerClose, (SDL_GameController * a), (a))
EMBER_SDL(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * a), (a))
EMBER_SDL(const char*, SDL_GameControllerName, (SDL_GameController * a), (a))
EMBER_SDL(SDL_GameController*, SDL_GameControllerOpen, (int a), (a))
EMBER_SDL(int, SDL_GameControllerRumble, (SDL_GameController * a, Uint16 b, Uint16 c, Uint32 d),
          (a, b, c, d))
EMBER_SDL(const char*, SDL_GetCurrentAudioDriver, (), ())
EMBER_SDL(int, SDL_GetCurrentDisplayMode, (int a, SDL_DisplayMode* b), (a, b))
EMBER_SDL(const char*, SDL_GetCurrentVideoDriver, (), ())
EMBER_SDL(int, SDL_GetDisplayBounds, (int a, SDL_Rect* b), (a, b))
EMBER_SDL(const char*, SDL_GetError, (), ())
EMBER_SDL(Uint32, SDL_GetMouseState, (int* a, int* b), (a, b))
EMBER_SDL(Uint64, SDL_GetPerformanceCounter, (), ())
EMBER_SDL(Uint64, SDL_GetPerformanceFrequency, (), ())
EMBER_SDL(int, SDL_GetRendererInfo, (SDL_Renderer * a, SDL_RendererInfo* b), (a, b))
EMBER_SDL(int, SDL_GetRendererOutputSize, (SDL_Renderer * a, int* b, int* c), (a, b, c))
EMBER_SDL(Uint64, SDL_GetTicks64, (), ())
EMBER_SDL(int, SDL_GetWindowDisplayIndex, (SDL_Window * a), (a))
EMBER_SDL(Uint32, SDL_GetWindowPixelFormat, (SDL_Window * a), (a))
EMBER_SDL(void, SDL_GetWindowPosition, (SDL_Window * a, int* b, int* c), (a, b, c))
EMBER_SDL(void, SDL_GetWindowSize, (SDL_Window * a, int* b, int* c), (a, b, c))
EMBER_SDL(int, SDL_InitSubSystem, (Uint32 a), (a))
EMBER_SDL(SDL_bool, SDL_IntersectRect, (const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* c),
          (a, b, c))
EMBER_SDL(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * a), (a))
EMBER_SDL(void, SDL_LockAudioDevice, (SDL_AudioDeviceID a), (a))
EMBER_SDL(int, SDL_LockTexture, (SDL_Texture * a, const SDL_Rect* b, void** c, int* d),
          (a, b, c, d))
EMBER_SDL(void, SDL_MixAudioFormat, (Uint8 * a, const Uint8* b, SDL_AudioFormat c, Uint32 d, int e),
          (a, b, c, d, e))
EMBER_SDL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
          (const char* a, int b, const SDL_AudioSpec* c, SDL_AudioSpec* d, int e), (a, b, c, d, e))
EMBER_SDL(int, SDL_OpenURL, (const char* a), (a))
EMBER_SDL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID a, int b), (a, b))
EMBER_SDL(int, SDL_PollEvent, (SDL_Event * a), (a))
EMBER_SDL(int, SDL_QueryTexture, (SDL_Texture * a, Uint32* b, int* c, int* d, int* e),
          (a, b, c, d, e))
EMBER_SDL(void, SDL_QuitSubSystem, (Uint32 a), (a))
EMBER_SDL(SDL_RWops*, SDL_RWFromConstMem, (const void* a, int b), (a, b))
EMBER_SDL(SDL_RWops*, SDL_RWFromFile, (const char* a, const char* b), (a, b))
EMBER_SDL(int, SDL_RWclose, (SDL_RWops * a), (a))
EMBER_SDL(void, SDL_RaiseWindow, (SDL_Window * a), (a))
EMBER_SDL(int, SDL_RenderClear, (SDL_Renderer * a), (a))
EMBER_SDL(int, SDL_RenderCopy,
          (SDL_Renderer * a, SDL_Texture* b, const SDL_Rect* c, const SDL_Rect* d), (a, b, c, d))
EMBER_SDL(int, SDL_RenderCopyF,
          (SDL_Renderer * a, SDL_Texture* b, const SDL_Rect* c, const SDL_FRect* d), (a, b, c, d))
EMBER_SDL(int, SDL_RenderCopyEx,
          (SDL_Renderer * a, SDL_Texture* b, const SDL_Rect* c, const SDL_Rect* d, const double e,
           const SDL_Point* f, const SDL_RendererFlip g),
          (a, b, c, d, e, f, g))
EMBER_SDL(int, SDL_RenderDrawLinesF, (SDL_Renderer * a, const SDL_FPoint* b, int c), (a, b, c))
EMBER_SDL(int, SDL_RenderFillRect, (SDL_Renderer * a, const SDL_Rect* b), (a, b))
EMBER_SDL(int, SDL_RenderFillRectF, (SDL_Renderer * a, const SDL_FRect* b), (a, b))
EMBER_SDL(void, SDL_RenderGetLogicalSize, (SDL_Renderer * a, int* b, int* c), (a, b, c))
EMBER_SDL(void, SDL_RenderGetScale, (SDL_Renderer * a, float* b, float* c), (a, b, c))
EMBER_SDL(void, SDL_RenderGetViewport, (SDL_Renderer * a, SDL_Rect* b), (a, b))
EMBER_SDL(void, SDL_RenderPresent, (SDL_Renderer * a), (a))
EMBER_SDL(int, SDL_RenderReadPixels,
          (SDL_Renderer * a, const SDL_Rect* b, Uint32 c, void* d, int e), (a, b, c, d, e))
EMBER_SDL(int, SDL_RenderSetClipRect, (SDL_Renderer * a, const SDL_Rect* b), (a, b))
EMBER_SDL(int, SDL_RenderSetLogicalSize, (SDL_Renderer * a, int b, int c), (a, b, c))
EMBER_SDL(void, SDL_RenderWindowToLogical, (SDL_Renderer * a, int b, int c, float* d, float* e),
          (a, b, c, d, e))
EMBER_SDL(SDL_bool, SDL_ResetHint, (const char* a), (a))
EMBER_SDL(SDL_bool, SDL_SetHint, (const char* a, const char* b), (a, b))
EMBER_SDL(SDL_bool, SDL_SetHintWithPriority, (const char* a, const char* b, SDL_HintPriority c),
          (a, b, c))
EMBER_SDL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * a, SDL_BlendMode b), (a, b))
EMBER_SDL(int, SDL_SetRenderDrawColor, (SDL_Renderer * a, Uint8 b, Uint8 c, Uint8 d, Uint8 e),
          (a, b, c, d, e))
EMBER_SDL(int, SDL_SetTextureAlphaMod, (SDL_Texture * a, Uint8 b), (a, b))
EMBER_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture * a, SDL_BlendMode b), (a, b))
EMBER_SDL(int, SDL_SetTextureScaleMode, (SDL_Texture * a, SDL_ScaleMode b), (a, b))
EMBER_SDL(int, SDL_SetTextureColorMod, (SDL_Texture * a, Uint8 b, Uint8 c, Uint8 d), (a, b, c, d))
EMBER_SDL(void, SDL_SetWindowBordered, (SDL_Window * a, SDL_bool b), (a, b))
EMBER_SDL(void, SDL_SetWindowIcon, (SDL_Window * a, SDL_Surface* b), (a, b))
EMBER_SDL(void, SDL_SetWindowPosition, (SDL_Window * a, int b, int c), (a, b, c))
EMBER_SDL(void, SDL_SetWindowSize, (SDL_Window * a, int b, int c), (a, b, c))
EMBER_SDL(void, SDL_StopTextInput, (), ())
EMBER_SDL(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID a), (a))
EMBER_SDL(void, SDL_UnlockTexture, (SDL_Texture * a), (a))
EMBER_SDL(int, SDL_UpdateTexture, (SDL_Texture * a, const SDL_Rect* b, const void* c, int d),
          (a, b, c, d))

#endif

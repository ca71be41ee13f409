// What the engine asks of a platform backend: a viewport with events, a renderer that draws
// one frame from plain scene data plus the HUD's canvas items, text metrics, and an audio
// device that plays the sound state the engine keeps on the game clock.
//
// Conventions: engine axes (X forward, Y right, Z up, centimetres); matrices are column-major
// 4×4 doubles mapping mesh space to world space; colours are linear floats; images are 8-bit
// RGBA rows, top row first. The engine always has the Null backend; the SDL backend exists
// when TERVALON_WITH_SDL is defined, and FreeType text when TERVALON_WITH_FREETYPE (or SDL) is.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tervalon::Platform
{
struct FViewportDesc
{
	int Width = 1280;
	int Height = 720;
	// Real rendering without a visible window.
	bool bOffscreen = false;
	std::string Title = "Tervalon Harbour";
};

// What Present waits for. Adaptive waits for vertical sync unless the frame is already late,
// when it shows at once (a tear rather than a halved frame rate). A platform starts with Off.
enum class EVSync
{
	Off,
	On,
	Adaptive,
};

enum class EEventType
{
	KeyDown,
	KeyUp,
	// An analog key (stick or trigger) took Value.
	Axis,
	Quit,
	WindowClose,
	FocusGained,
	FocusLost,
	Resized,
};

struct FEvent
{
	EEventType Type = EEventType::Quit;
	// Engine key name: "W", "SpaceBar", "Enter", "Gamepad_LeftY", "Gamepad_FaceButton_Bottom", ...
	std::string Key;
	// Axis: -1..1, stick Y positive forward (up).
	float Value = 0.0f;
	// Resized: the new viewport size in pixels.
	int Width = 0;
	int Height = 0;
};

struct FRenderVertex
{
	float Position[3];
	float Normal[3];
	float UV[2];
};

struct FRenderSection
{
	const std::uint32_t* Indices = nullptr;
	std::uint32_t IndexCount = 0;
};

// Mesh data by id; the pointers stay valid for the program (meshes are never unloaded), so a
// renderer may upload once per id.
struct FRenderMesh
{
	std::uint64_t Id = 0;
	const FRenderVertex* Vertices = nullptr;
	std::uint32_t VertexCount = 0;
	std::vector<FRenderSection> Sections;
	// Bounding sphere in mesh space.
	float BoundsCenter[3] = {0, 0, 0};
	float BoundsRadius = 0.0f;
};

struct FRenderMaterial
{
	float BaseColor[3] = {0.8f, 0.8f, 0.8f};
	float Emissive[3] = {0.0f, 0.0f, 0.0f};
	// 1 opaque; below 1 alpha-blended.
	float Opacity = 1.0f;
	float Roughness = 0.6f;
	bool bUnlit = false;
};

struct FRenderMeshDraw
{
	const FRenderMesh* Mesh = nullptr;
	double World[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
	// One per mesh section, in section order.
	std::vector<FRenderMaterial> Materials;
	bool bCastShadow = true;
};

struct FRenderCamera
{
	double Location[3] = {0, 0, 0};
	double Forward[3] = {1, 0, 0};
	double Right[3] = {0, 1, 0};
	double Up[3] = {0, 0, 1};
	// Horizontal field of view in degrees.
	float HorizontalFovDegrees = 90.0f;
	// Scene colour multiplier (1, 1, 1 without a colour-gain override).
	float ColorGain[3] = {1, 1, 1};
};

struct FRenderLighting
{
	bool bHasSun = false;
	// The direction the sunlight travels (world, unit length).
	float SunDirection[3] = {0, 0, -1};
	float SunColor[3] = {1, 1, 1};
	// Level daylight is 10; the renderer maps brightness to Intensity / 10 × colour.
	float SunIntensity = 10.0f;
	bool bHasSky = false;
	// Level daylight is 1; ambient = Intensity × colour × a renderer constant.
	float SkyIntensity = 1.0f;
	float SkyColor[3] = {1, 1, 1};
	// Exponential height fog, only while its component is visible.
	bool bFog = false;
	float FogDensity = 0.02f;
	float FogMaxOpacity = 1.0f;
	float FogStartDistance = 0.0f;
	float FogHeightFalloff = 0.2f;
	float FogHeight = 0.0f;
	float FogColor[3] = {0.45f, 0.5f, 0.55f};
};

// The level's optional sky and water; bSet false means the renderer's own defaults.
struct FRenderEnvironment
{
	bool bSkyColor = false;
	float SkyColor[3] = {0.35f, 0.55f, 0.85f};
	bool bHorizonColor = false;
	float HorizonColor[3] = {0.75f, 0.82f, 0.9f};
	bool bWaterColor = false;
	float WaterColor[3] = {0.05f, 0.2f, 0.3f};
	bool bWaterLevel = false;
	float WaterLevel = 0.0f;
};

struct FRenderScene
{
	FRenderCamera Camera;
	FRenderLighting Lighting;
	FRenderEnvironment Environment;
	std::vector<FRenderMeshDraw> Draws;
	// Render scale 0.1..1 of the viewport (from the quality levels).
	float RenderScale = 1.0f;
};

enum class ECanvasItemKind
{
	Text,
	Rect,
	Line,
	Texture,
};

// One HUD item in viewport pixels, origin top left.
struct FCanvasItem
{
	ECanvasItemKind Kind = ECanvasItemKind::Rect;
	// Linear RGBA; the renderer shows it as sRGB.
	float Color[4] = {1, 1, 1, 1};
	// Text, rect, texture: top-left corner. Line: start point.
	float X = 0.0f;
	float Y = 0.0f;
	// Rect, texture: size. Line: end point.
	float W = 0.0f;
	float H = 0.0f;
	float Thickness = 1.0f;
	// Text: UTF-8, drawn at PixelSize (the font's size times the scale), top-left anchored.
	std::string Text;
	float PixelSize = 20.0f;
	// Texture: RGBA pixels valid during the call; Id and Revision identify the content.
	std::uint64_t TextureId = 0;
	std::uint64_t TextureRevision = 0;
	const std::uint8_t* TexturePixels = nullptr;
	int TextureWidth = 0;
	int TextureHeight = 0;
	float U = 0.0f;
	float V = 0.0f;
	float UL = 1.0f;
	float VL = 1.0f;
	bool bTranslucent = true;
};

struct FCanvasFrame
{
	int Width = 0;
	int Height = 0;
	std::vector<FCanvasItem> Items;
};

struct FImage
{
	int Width = 0;
	int Height = 0;
	// RGBA, Width × Height × 4 bytes, top row first.
	std::vector<std::uint8_t> Rgba;
};

struct FTextExtent
{
	float Width = 0.0f;
	float Height = 0.0f;
};

class ITextBackend
{
public:
	virtual ~ITextBackend() = default;
	// Width of the widest line and height of all lines ('\n' separated) at PixelSize.
	virtual FTextExtent Measure(std::string_view Utf8, float PixelSize) = 0;
};

class IRenderer
{
public:
	virtual ~IRenderer() = default;
	// Draws the scene, then the canvas over it, into the back buffer; false on a device error.
	virtual bool RenderFrame(const FRenderScene& Scene, const FCanvasFrame& Canvas) = 0;
	// The frame just rendered (scene and canvas), before Present.
	virtual bool ReadFrame(FImage& Out) = 0;
	// With bShowUI false, the frame without the canvas (a second pass is allowed).
	virtual bool ReadSceneOnly(const FRenderScene& Scene, FImage& Out) { return false; }
	virtual std::string AdapterName() const = 0;
};

// One playing sound. Samples stay valid for the program. The engine advances PositionSeconds
// on the game clock; the device plays from its own cursor and resynchronises when the
// engine's position jumps (a seek or a restart).
struct FAudioVoice
{
	std::uint64_t Id = 0;
	const std::int16_t* Samples = nullptr;
	std::size_t SampleCount = 0;
	int Channels = 1;
	int SampleRate = 44100;
	float Volume = 1.0f;
	float Pitch = 1.0f;
	bool bLooping = false;
	bool bPaused = false;
	double PositionSeconds = 0.0;
};

class IAudioDevice
{
public:
	virtual ~IAudioDevice() = default;
	// The sounds that should be audible now; a voice missing from the list stops.
	virtual void Submit(const std::vector<FAudioVoice>& Voices) = 0;
};

class IPlatform
{
public:
	virtual ~IPlatform() = default;
	// False (with Error) when no viewport can be made; the engine then reports and exits.
	virtual bool Start(const FViewportDesc& Desc, std::string& Error) = 0;
	// Events since the last call, in order.
	virtual void PollEvents(std::vector<FEvent>& Out) = 0;
	virtual IRenderer* GetRenderer() = 0;
	virtual ITextBackend* GetTextBackend() = 0;
	// Null when there is no audio device: the game runs silent.
	virtual IAudioDevice* GetAudioDevice() = 0;
	virtual void Present() = 0;
	// Frames reach a window on a display; false offscreen and headless.
	virtual bool HasDisplay() const = 0;
	// Asks Present to wait as Wanted says; answers what the driver gave, which can be less
	// (Adaptive falls back to On, On to Off). Without a display always Off.
	virtual EVSync SetVSync(EVSync Wanted) = 0;
	virtual int GetViewportWidth() const = 0;
	virtual int GetViewportHeight() const = 0;
	virtual bool HasFocus() const = 0;
	// Opens an address in the browser (never through a shell).
	virtual void LaunchURL(const std::string& Url) = 0;
	virtual void Shutdown() = 0;
};

// The headless backend: no window and no GL; it records canvas frames and answers a black
// frame of the viewport size to ReadFrame.
std::unique_ptr<IPlatform> CreateNullPlatform(int Width, int Height);

// Defined by the real backends when they are built in.
#if defined(TERVALON_WITH_SDL)
std::unique_ptr<IPlatform> CreateSdlPlatform();
#endif
#if defined(TERVALON_WITH_SDL) || defined(TERVALON_WITH_FREETYPE)
// The real fonts (also used headless, so -NullRHI measures text as a window would).
std::unique_ptr<ITextBackend> CreateFreeTypeTextBackend();
#endif
}

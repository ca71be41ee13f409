/*
 * Translates the world and the canvas into plain structures for the renderer. BuildScene resets
 * its output, derives the view, then walks the actors' components once, gathering lighting and
 * mesh draws. BuildCanvas converts the recorded 2D items in their order. Mesh vertices, section
 * indices and texture pixels are passed as pointers and not copied, so the engine objects must
 * outlive the renderer's use of them.
 */
#include "Rendering/SceneBuilder.h"

#include "Camera/CameraComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/ExponentialHeightFogComponent.h"
#include "Components/SkyLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "Rendering/ViewProjection.h"
#include "Scalability.h"

#include <unordered_map>

namespace
{
using namespace Tervalon::Platform;

// The cast in RenderMeshOf relies on both vertex types having the same layout. This checks the
// size only, so a reordering of fields has to be made in both types by hand.
static_assert(sizeof(FStaticMeshVertex) == sizeof(FRenderVertex), "mesh vertices are handed to the renderer as they are");

const FRenderMesh* RenderMeshOf(const UStaticMesh& Mesh)
{
	// Meshes live for the program, so their render views do too.
	static std::unordered_map<uint64, std::unique_ptr<FRenderMesh>> Meshes;
	// Keyed by serial number instead of address, so a mesh built at a reused address cannot pick
	// up another mesh's entry.
	std::unique_ptr<FRenderMesh>& Slot = Meshes[Mesh.GetSerialNumber()];
	if (Slot) return Slot.get();
	Slot = std::make_unique<FRenderMesh>();
	Slot->Id = Mesh.GetSerialNumber();
	// The pointers and counts are taken on the first draw and then reused, so the mesh's arrays
	// must not be reallocated or resized afterwards.
	Slot->Vertices = reinterpret_cast<const FRenderVertex*>(Mesh.GetVertices().GetData());
	Slot->VertexCount = static_cast<uint32>(Mesh.GetVertices().Num());
	for (const FStaticMeshSection& Section : Mesh.GetSections())
	{
		Slot->Sections.push_back(FRenderSection{Section.Indices.GetData(), static_cast<uint32>(Section.Indices.Num())});
	}
	const FBoxSphereBounds Bounds = Mesh.GetBounds();
	Slot->BoundsCenter[0] = static_cast<float>(Bounds.Origin.X);
	Slot->BoundsCenter[1] = static_cast<float>(Bounds.Origin.Y);
	Slot->BoundsCenter[2] = static_cast<float>(Bounds.Origin.Z);
	Slot->BoundsRadius = static_cast<float>(Bounds.SphereRadius);
	return Slot.get();
}

// Writes the scaled, rotated axes as the first three groups of four and the location in M[12] to
// M[14]. With no rotation, scale (2, 3, 4) and location (5, 6, 7), M[0], M[5] and M[10] are 2, 3
// and 4, and the last four are 5, 6, 7, 1.
void ToMatrix(const FTransform& T, double (&M)[16])
{
	const FQuat Q = T.GetRotation();
	const FVector S = T.GetScale3D();
	const FVector Axes[3] = {Q.RotateVector(FVector(S.X, 0, 0)), Q.RotateVector(FVector(0, S.Y, 0)), Q.RotateVector(FVector(0, 0, S.Z))};
	for (int C = 0; C < 3; ++C)
	{
		M[C * 4 + 0] = Axes[C].X;
		M[C * 4 + 1] = Axes[C].Y;
		M[C * 4 + 2] = Axes[C].Z;
		M[C * 4 + 3] = 0.0;
	}
	M[12] = T.GetLocation().X;
	M[13] = T.GetLocation().Y;
	M[14] = T.GetLocation().Z;
	M[15] = 1.0;
}

FRenderMaterial MaterialOf(const UMaterialInterface* Material)
{
	// A null material gives the default parameters, so a section without a material is still
	// drawn.
	const FMaterialParameters P = Material ? Material->GetParameters() : FMaterialParameters();
	FRenderMaterial Out;
	Out.BaseColor[0] = P.BaseColor.R;
	Out.BaseColor[1] = P.BaseColor.G;
	Out.BaseColor[2] = P.BaseColor.B;
	Out.Emissive[0] = P.Emissive.R;
	Out.Emissive[1] = P.Emissive.G;
	Out.Emissive[2] = P.Emissive.B;
	Out.Opacity = P.Opacity;
	Out.Roughness = P.Roughness;
	Out.bUnlit = P.bUnlit;
	return Out;
}

// Whether a sphere is (roughly) inside the view's frustum.
bool InView(const TervalonView::FView& View, const FVector& Center, double Radius)
{
	const FVector Delta = Center - View.Location;
	const double Depth = Delta | View.Forward;
	// The whole sphere lies behind the camera plane.
	if (Depth + Radius <= 0.0) return false;
	const double TanHalf = std::tan(FMath::DegreesToRadians(View.HorizontalFovDegrees) * 0.5);
	const double Aspect = View.Size.Y > 0 ? static_cast<double>(View.Size.X) / View.Size.Y : 1.0;
	// The side planes slope, so a sphere that touches one has its centre more than a radius
	// outside it when measured sideways. At a 90 degree field of view that is about 1.41 radii,
	// which 1.5 covers.
	const double Slack = Radius * 1.5;
	// The allowed offset grows with depth. At 90 degrees, 1920 by 1080, depth 1000 and radius 100,
	// the limits are 1000 + 150 = 1150 sideways and 562.5 + 150 = 712.5 up or down. A centre
	// behind the camera counts as depth 0, which leaves only the slack.
	return std::abs(Delta | View.Right) <= std::max(Depth, 0.0) * TanHalf + Slack
		&& std::abs(Delta | View.Up) <= std::max(Depth, 0.0) * TanHalf / Aspect + Slack;
}

void Copy3(float (&To)[3], const FLinearColor& C)
{
	To[0] = C.R;
	To[1] = C.G;
	To[2] = C.B;
}

void Copy3(float (&To)[3], const FVector& V)
{
	To[0] = static_cast<float>(V.X);
	To[1] = static_cast<float>(V.Y);
	To[2] = static_cast<float>(V.Z);
}

// The first usable component of each kind wins and later ones are ignored, so the result depends
// on actor and component order. Sun and sky are chosen by bAffectsWorld, fog by IsShownInGame.
void AddLights(const UActorComponent* Component, FRenderLighting& Lighting)
{
	if (const auto* Sun = Cast<UDirectionalLightComponent>(Component); Sun && !Lighting.bHasSun && Sun->bAffectsWorld)
	{
		Lighting.bHasSun = true;
		Copy3(Lighting.SunDirection, Sun->GetForwardVector());
		Copy3(Lighting.SunColor, Sun->LightColor);
		Lighting.SunIntensity = Sun->Intensity;
	}
	else if (const auto* Sky = Cast<USkyLightComponent>(Component); Sky && !Lighting.bHasSky && Sky->bAffectsWorld)
	{
		Lighting.bHasSky = true;
		Lighting.SkyIntensity = Sky->Intensity;
		Copy3(Lighting.SkyColor, Sky->LightColor);
	}
	else if (const auto* Fog = Cast<UExponentialHeightFogComponent>(Component); Fog && !Lighting.bFog && Fog->IsShownInGame())
	{
		Lighting.bFog = true;
		Lighting.FogDensity = Fog->FogDensity;
		Lighting.FogMaxOpacity = Fog->FogMaxOpacity;
		Lighting.FogStartDistance = Fog->StartDistance;
		Lighting.FogHeightFalloff = Fog->FogHeightFalloff;
		// The fog's base height is the component's world Z, so moving the component moves the fog
		// layer.
		Lighting.FogHeight = static_cast<float>(Fog->GetComponentLocation().Z);
		Copy3(Lighting.FogColor, Fog->FogInscatteringLuminance);
	}
}

void AddMesh(const UStaticMeshComponent& Component, const TervalonView::FView& View, double Now, FRenderScene& Out)
{
	const UStaticMesh* Mesh = Component.GetStaticMesh();
	if (!Mesh || Mesh->GetVertices().IsEmpty() || !Component.IsShownInGame()) return;
	const FTransform World = Component.GetComponentTransform();
	const FBoxSphereBounds Bounds = Mesh->GetBounds();
	// The largest absolute scale axis keeps the sphere around the mesh under uneven or mirrored
	// scale: radius 10 with scale (1, -3, 2) gives 30.
	const double Radius = Bounds.SphereRadius * World.GetScale3D().GetAbsMax();
	// The view test decides only whether the component is marked as rendered. The draw is added
	// either way, so a mesh outside the view still reaches the renderer.
	if (InView(View, World.TransformPosition(Bounds.Origin), Radius)) const_cast<UStaticMeshComponent&>(Component).MarkRendered(Now);
	FRenderMeshDraw Draw;
	Draw.Mesh = RenderMeshOf(*Mesh);
	ToMatrix(World, Draw.World);
	Draw.bCastShadow = Component.CastShadow;
	// One material per section, in section order, so the renderer can match them by index.
	for (int32 Section = 0; Section < Mesh->GetSections().Num(); ++Section) Draw.Materials.push_back(MaterialOf(Component.GetMaterial(Section)));
	Out.Draws.push_back(std::move(Draw));
}
}

void TervalonRender::BuildScene(const UWorld& World, FIntPoint ViewportSize, const FRenderEnvironment& Environment, FRenderScene& Out)
{
	// Clears the draws and the lighting flags of the previous frame. AddLights depends on this,
	// since it skips a kind whose flag is already set.
	Out = FRenderScene();
	Out.Environment = Environment;
	Out.RenderScale = Scalability::GetRenderScale();
	const UCameraComponent* Camera = World.FindViewCamera();
	const TervalonView::FView View = TervalonView::FromCamera(Camera, ViewportSize);
	for (int I = 0; I < 3; ++I)
	{
		Out.Camera.Location[I] = View.Location[I];
		Out.Camera.Forward[I] = View.Forward[I];
		Out.Camera.Right[I] = View.Right[I];
		Out.Camera.Up[I] = View.Up[I];
	}
	Out.Camera.HorizontalFovDegrees = static_cast<float>(View.HorizontalFovDegrees);
	if (Camera && Camera->PostProcessSettings.bOverride_ColorGain)
	{
		const FVector4& Gain = Camera->PostProcessSettings.ColorGain;
		// W is an overall multiplier on the three channels: a gain of (1, 0.5, 1, 2) becomes (2,
		// 1, 2).
		Copy3(Out.Camera.ColorGain, FVector(Gain.X * Gain.W, Gain.Y * Gain.W, Gain.Z * Gain.W));
	}
	// World time, the same clock that WasRecentlyRendered reads.
	const double Now = World.GetTimeSeconds();
	for (const AActor* Actor : World.GetActors())
	{
		if (Actor->IsGarbage()) continue;
		for (const UActorComponent* Component : Actor->GetComponentList())
		{
			if (Component->IsGarbage()) continue;
			AddLights(Component, Out.Lighting);
			if (const auto* Mesh = Cast<UStaticMeshComponent>(Component)) AddMesh(*Mesh, View, Now, Out);
		}
	}
}

void TervalonRender::BuildCanvas(const TArray<FCanvasDrawItem>& Items, FIntPoint ViewportSize, FCanvasFrame& Out)
{
	Out.Width = ViewportSize.X;
	Out.Height = ViewportSize.Y;
	// Keeps the vector's capacity, so a frame object that is reused avoids new allocations.
	Out.Items.clear();
	Out.Items.reserve(Items.Num());
	for (const FCanvasDrawItem& Item : Items)
	{
		FCanvasItem Drawn;
		Drawn.Color[0] = Item.Color.R;
		Drawn.Color[1] = Item.Color.G;
		Drawn.Color[2] = Item.Color.B;
		Drawn.Color[3] = Item.Color.A;
		Drawn.X = Item.X;
		Drawn.Y = Item.Y;
		Drawn.W = Item.W;
		Drawn.H = Item.H;
		Drawn.Thickness = Item.Thickness;
		switch (Item.Kind)
		{
		case FCanvasDrawItem::EKind::Text:
			Drawn.Kind = ECanvasItemKind::Text;
			Drawn.Text = ToUtf8(Item.Text);
			Drawn.PixelSize = Item.FontPixelSize;
			break;
		case FCanvasDrawItem::EKind::Rect: Drawn.Kind = ECanvasItemKind::Rect; break;
		case FCanvasDrawItem::EKind::Line: Drawn.Kind = ECanvasItemKind::Line; break;
		case FCanvasDrawItem::EKind::Texture:
		{
			// A texture freed since it was drawn is skipped.
			if (!TervalonIsObjectAlive(Item.Texture, Item.TextureSerial)) continue;
			// Reading the texture is allowed only after the liveness check above, whose continue
			// skips the push at the end of the loop. The serial also serves as the renderer's
			// texture id.
			Drawn.Kind = ECanvasItemKind::Texture;
			Drawn.TextureId = Item.TextureSerial;
			Drawn.TextureRevision = Item.Texture->GetRevision();
			Drawn.TexturePixels = Item.Texture->GetPixelsRGBA().GetData();
			Drawn.TextureWidth = Item.Texture->GetSizeX();
			Drawn.TextureHeight = Item.Texture->GetSizeY();
			Drawn.U = Item.U;
			Drawn.V = Item.V;
			Drawn.UL = Item.UL;
			Drawn.VL = Item.VL;
			Drawn.bTranslucent = Item.BlendMode != BLEND_Opaque;
			break;
		}
		}
		Out.Items.push_back(std::move(Drawn));
	}
}

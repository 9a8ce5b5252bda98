#pragma once

// Writes COLLADA 1.4 documents for the model reader's tests, fuzz seeds, benchmarks and the
// demo city: geometries with their sources and primitives, nodes with transforms and instances,
// and switches that damage the text the way broken files do.

#include <string>
#include <utility>
#include <vector>

namespace collada_writer {

// One primitive element of a mesh.
struct Primitive
{
    std::string element = "triangles"; // lines, linestrips, triangles, trifans, tristrips, polylist, polygons
    std::string material;              // the "material" symbol; none when empty
    // The inputs as (semantic, offset); VERTEX names the mesh's vertices, NORMAL and TEXCOORD
    // name the geometry's "-normals" and "-uv" sources.
    std::vector<std::pair<std::string, int>> inputs{{"VERTEX", 0}};
    std::vector<std::vector<int>> lists; // one "p" each
    std::vector<int> vcount;             // polylist only
};

// A geometry: positions (3 per vertex unless `positionStride` says 2), optional per-index normals
// and texture coordinates, and its primitives.
struct Geometry
{
    std::string id;
    std::vector<float> positions;
    int positionStride = 3;
    std::vector<float> normals;   // source "<id>-normals", stride 3
    std::vector<float> texcoords; // source "<id>-uv", stride 2
    std::vector<Primitive> primitives;
};

// An image of the document's image library, read from `file` (relative to the models folder).
struct Image
{
    std::string id;
    std::string file;
};

// A camera with perspective optics.
struct Camera
{
    std::string id;
    float xfov = 45.0f;
    float aspectRatio = 1.5f;
    float znear = 0.1f;
    float zfar = 1000.0f;
};

// A light of the common profile: "ambient", "directional", "point" or "spot".
struct Light
{
    std::string id;
    std::string kind = "directional";
    float rgb[3] = {1.0f, 1.0f, 1.0f};
};

// A transform element with its numbers: matrix, lookat, translate, scale, rotate or skew.
struct Transform
{
    std::string element;
    std::vector<float> values;
};

struct Node
{
    std::string id;
    std::vector<Transform> transforms;
    std::vector<std::string> cameras;       // instance_camera urls, without '#'
    std::vector<std::string> geometries;    // instance_geometry urls, without '#'
    std::vector<std::string> lights;        // instance_light urls, without '#'
    std::vector<std::string> nodeInstances; // instance_node urls, without '#'
    std::vector<Node> children;
};

// A material with its effect ("<id>-fx", one common profile), for documents that name
// materials. The shading model is "constant", "lambert", "blinn" or "phong", each written with
// the entries its schema allows: a constant effect has an emission and no diffuse colour, blinn
// and phong add a specular colour and a shininess.
struct Material
{
    std::string id;
    std::string name;
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f}; // diffuse (emission for "constant")
    std::vector<float> ambient;               // four values (the outline colour of a model), or none
    std::string shading = "lambert";
    // An image id: the diffuse entry samples it through the profile's "surface" and "sampler2D"
    // parameters ("<id>-surface", "<id>-sampler") with texture coordinate set "UVMap"; none when
    // empty.
    std::string texture;
};

// How the document's text is stored: UTF-8 without or with a byte-order mark, or UTF-16 or
// UTF-32 in either byte order with their mark. The XML declaration names the encoding.
enum class Encoding
{
    utf8,
    utf8Bom,
    utf16le,
    utf16be,
    utf32le,
    utf32be
};

struct Document
{
    std::string upAxis = "Z_UP"; // empty: no up_axis element
    float meter = 1.0f;
    bool writeAsset = true;
    std::vector<Image> images;
    std::vector<Material> materials;
    std::vector<Camera> cameras;
    std::vector<Light> lights;
    std::vector<Geometry> geometries;
    std::vector<Node> sceneNodes;
    std::vector<Node> libraryNodes;
    // Text inserted inside "COLLADA" after the libraries (cameras, lights, animations, ...).
    std::string extraLibraries;
    // Switches of the text: a comment inside every number list, and numbers spelled with
    // exponents ("1e0" for 1).
    bool commentsInLists = false;
    bool exponentSpelling = false;
    Encoding encoding = Encoding::utf8;
};

// The document as XML, its bytes in the document's encoding.
std::string write(const Document& document);

// Shapes.
// A house `width` × `depth` with walls up to `wallHeight` and a gable roof up to `roofHeight`,
// Z up, one material "walls" with a dark ambient colour, which outlines the house. By default
// 10 × 8 m with 6 m walls and a roof up to 9 m.
Document house(float width = 10, float depth = 8, float wallHeight = 6, float roofHeight = 9);
// An obelisk on a square base, Y up (its height runs along y), in centimetres (meter 0.01).
Document monument();
// A two-material house: `house()` of these sizes with its roof in a second material "roof"
// (red, phong).
Document twoMaterialHouse(float width = 10, float depth = 8, float wallHeight = 6, float roofHeight = 9);
// A facade: a wall 10 m wide and 6 m high standing on the x axis, Z up, two triangles with
// texture coordinates, one material "facade" (blinn) whose diffuse samples the image
// "facade-image" from `imageFile`. Drawn with `facadeTexture()` stored under that name.
Document texturedFacade(const std::string& imageFile = "models/facade.tga");
// The facade's texture: a 16 × 16 run-length-encoded greyscale TGA, light walls with four dark
// windows (value 0x40) in rows 3-6 and 9-12, columns 3-6 and 9-12.
std::string facadeTexture();
// A scene with a camera and a light, each in its library and instanced by a node of its own,
// beside the house.
Document houseWithCameraAndLight();
// A flat grid of `cells` × `cells` squares as one triangle list (two triangles per cell).
Document grid(int cells);

// Damage.
// The first `bytes` bytes.
std::string truncated(const std::string& text, std::size_t bytes);
// A document whose scene holds nodes nested `depth` deep.
std::string deeplyNested(int depth);
// A document whose float_array claims `count` values but holds three.
std::string hugeCount(long long count);
// A document whose library nodes refer to each other in a cycle, and one that fans out: each of
// `levels` library nodes instances the next one twice.
std::string instanceCycle();
std::string instanceFanOut(int levels);

} // namespace collada_writer

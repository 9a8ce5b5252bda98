#include "tools/collada_writer/collada_writer.h"

#include "tools/datafile_builder/style_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <type_traits>

namespace collada_writer {

namespace {

std::string Number(float value, bool exponent)
{
    char text[48];
    std::snprintf(text, sizeof text, exponent ? "%.9ge0" : "%.9g", double(value));
    return text;
}

template <typename T>
std::string List(const std::vector<T>& values, const Document& document)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i)
            out << ' ';
        if (document.commentsInLists && i == values.size() / 2)
            out << "<!-- half -->";
        out << Number(float(values[i]), document.exponentSpelling && std::is_floating_point<T>::value);
    }
    return out.str();
}

void WriteSource(std::ostringstream& out, const std::string& id, const std::vector<float>& values, int stride,
                 const char* const* names, const Document& document)
{
    out << "<source id=\"" << id << "\"><float_array id=\"" << id << "-array\" count=\"" << values.size() << "\">"
        << List(values, document) << "</float_array><technique_common><accessor source=\"#" << id
        << "-array\" count=\"" << values.size() / std::size_t(stride) << "\" stride=\"" << stride << "\">";
    for (int i = 0; i < stride; ++i)
        out << "<param name=\"" << names[i] << "\" type=\"float\"/>";
    out << "</accessor></technique_common></source>\n";
}

void WriteGeometry(std::ostringstream& out, const Geometry& geometry, const Document& document)
{
    static const char* const kXyz[] = {"X", "Y", "Z"};
    static const char* const kSt[] = {"S", "T"};
    out << "<geometry id=\"" << geometry.id << "\" name=\"" << geometry.id << "\"><mesh>\n";
    WriteSource(out, geometry.id + "-positions", geometry.positions, geometry.positionStride, kXyz, document);
    if (!geometry.normals.empty())
        WriteSource(out, geometry.id + "-normals", geometry.normals, 3, kXyz, document);
    if (!geometry.texcoords.empty())
        WriteSource(out, geometry.id + "-uv", geometry.texcoords, 2, kSt, document);
    out << "<vertices id=\"" << geometry.id << "-vertices\"><input semantic=\"POSITION\" source=\"#" << geometry.id
        << "-positions\"/></vertices>\n";
    for (const Primitive& primitive : geometry.primitives) {
        std::size_t stride = 1;
        for (const auto& input : primitive.inputs)
            stride = std::max(stride, std::size_t(input.second) + 1);
        std::size_t values = 0;
        for (const auto& list : primitive.lists)
            values += list.size();
        out << "<" << primitive.element << " count=\"" << values / stride / 3 << "\"";
        if (!primitive.material.empty())
            out << " material=\"" << primitive.material << "\"";
        out << ">";
        for (const auto& input : primitive.inputs) {
            const std::string source = input.first == "VERTEX"   ? "-vertices"
                                       : input.first == "NORMAL" ? "-normals"
                                                                 : "-uv";
            out << "<input semantic=\"" << input.first << "\" source=\"#" << geometry.id << source << "\" offset=\""
                << input.second << "\"";
            if (input.first == "TEXCOORD")
                out << " set=\"0\"";
            out << "/>";
        }
        if (!primitive.vcount.empty())
            out << "<vcount>" << List(primitive.vcount, document) << "</vcount>";
        for (const auto& list : primitive.lists)
            out << "<p>" << List(list, document) << "</p>";
        out << "</" << primitive.element << ">\n";
    }
    out << "</mesh></geometry>\n";
}

void WriteNode(std::ostringstream& out, const Node& node, const Document& document)
{
    out << "<node id=\"" << node.id << "\" name=\"" << node.id << "\">";
    for (const Transform& transform : node.transforms)
        out << "<" << transform.element << ">" << List(transform.values, document) << "</" << transform.element << ">";
    for (const std::string& url : node.cameras)
        out << "<instance_camera url=\"#" << url << "\"/>";
    for (const std::string& url : node.geometries)
        out << "<instance_geometry url=\"#" << url << "\"/>";
    for (const std::string& url : node.lights)
        out << "<instance_light url=\"#" << url << "\"/>";
    for (const std::string& url : node.nodeInstances)
        out << "<instance_node url=\"#" << url << "\"/>";
    for (const Node& child : node.children)
        WriteNode(out, child, document);
    out << "</node>\n";
}

std::string ColorEntry(const char* entry, const float* rgba)
{
    std::ostringstream out;
    out << "<" << entry << "><color>" << rgba[0] << ' ' << rgba[1] << ' ' << rgba[2] << ' ' << rgba[3] << "</color></"
        << entry << ">";
    return out.str();
}

// The entries of the material's shading model, in the order its schema gives them.
std::string ShadingEntries(const Material& material)
{
    static const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (material.shading == "constant")
        return ColorEntry("emission", material.rgba) + "<transparency><float>1</float></transparency>";
    std::string out = ColorEntry("emission", kBlack);
    if (material.ambient.size() == 4)
        out += ColorEntry("ambient", material.ambient.data());
    if (material.texture.empty())
        out += ColorEntry("diffuse", material.rgba);
    else
        out += "<diffuse><texture texture=\"" + material.texture + "-sampler\" texcoord=\"UVMap\"/></diffuse>";
    if (material.shading == "blinn" || material.shading == "phong")
        out += ColorEntry("specular", kWhite) + "<shininess><float>20</float></shininess>";
    return out;
}

void WriteMaterials(std::ostringstream& out, const Document& document)
{
    if (document.materials.empty())
        return;
    out << "<library_effects>\n";
    for (const Material& material : document.materials) {
        out << "<effect id=\"" << material.id << "-fx\"><profile_COMMON>";
        if (!material.texture.empty())
            out << "<newparam sid=\"" << material.texture << "-surface\"><surface type=\"2D\"><init_from>"
                << material.texture << "</init_from></surface></newparam><newparam sid=\"" << material.texture
                << "-sampler\"><sampler2D><source>" << material.texture << "-surface</source></sampler2D></newparam>";
        out << "<technique sid=\"common\"><" << material.shading << ">" << ShadingEntries(material) << "</"
            << material.shading << "></technique></profile_COMMON></effect>\n";
    }
    out << "</library_effects>\n<library_materials>\n";
    for (const Material& material : document.materials)
        out << "<material id=\"" << material.id << "\" name=\"" << material.name << "\"><instance_effect url=\"#"
            << material.id << "-fx\"/></material>\n";
    out << "</library_materials>\n";
}

void WriteImages(std::ostringstream& out, const Document& document)
{
    if (document.images.empty())
        return;
    out << "<library_images>\n";
    for (const Image& image : document.images)
        out << "<image id=\"" << image.id << "\" name=\"" << image.id << "\"><init_from>" << image.file
            << "</init_from></image>\n";
    out << "</library_images>\n";
}

void WriteCamerasAndLights(std::ostringstream& out, const Document& document)
{
    if (!document.cameras.empty()) {
        out << "<library_cameras>\n";
        for (const Camera& camera : document.cameras)
            out << "<camera id=\"" << camera.id << "\"><optics><technique_common><perspective><xfov sid=\"xfov\">"
                << camera.xfov << "</xfov><aspect_ratio>" << camera.aspectRatio << "</aspect_ratio><znear>"
                << camera.znear << "</znear><zfar>" << camera.zfar
                << "</zfar></perspective></technique_common></optics></camera>\n";
        out << "</library_cameras>\n";
    }
    if (!document.lights.empty()) {
        out << "<library_lights>\n";
        for (const Light& light : document.lights)
            out << "<light id=\"" << light.id << "\"><technique_common><" << light.kind << "><color>" << light.rgb[0]
                << ' ' << light.rgb[1] << ' ' << light.rgb[2] << "</color></" << light.kind
                << "></technique_common></light>\n";
        out << "</library_lights>\n";
    }
}

const char* EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::utf16le:
    case Encoding::utf16be:
        return "UTF-16";
    case Encoding::utf32le:
    case Encoding::utf32be:
        return "UTF-32";
    default:
        return "utf-8";
    }
}

// `text` (ASCII) as bytes of `encoding`, its byte-order mark first.
std::string Encoded(const std::string& text, Encoding encoding)
{
    std::size_t width = 1;
    bool bigEndian = false;
    switch (encoding) {
    case Encoding::utf8:
        return text;
    case Encoding::utf8Bom:
        return "\xEF\xBB\xBF" + text;
    case Encoding::utf16le:
        width = 2;
        break;
    case Encoding::utf16be:
        width = 2, bigEndian = true;
        break;
    case Encoding::utf32le:
        width = 4;
        break;
    case Encoding::utf32be:
        width = 4, bigEndian = true;
        break;
    }
    std::string out;
    out.reserve((text.size() + 1) * width);
    const auto unit = [&out, width, bigEndian](std::uint32_t value) {
        for (std::size_t i = 0; i < width; ++i) {
            const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            out += char((value >> shift) & 0xFFu);
        }
    };
    unit(0xFEFFu);
    for (const char c : text)
        unit(static_cast<unsigned char>(c));
    return out;
}

// `geometry` as the document's only geometry, instanced by one scene node `nodeId`.
void WithOneNode(Document& document, const Geometry& geometry, const std::string& nodeId)
{
    document.geometries = {geometry};
    Node node;
    node.id = nodeId;
    node.geometries = {geometry.id};
    document.sceneNodes.push_back(node);
}

Geometry Box(const std::string& id, float x0, float y0, float x1, float y1, float z0, float z1)
{
    Geometry box;
    box.id = id;
    box.positions = {x0, y0, z0, x1, y0, z0, x1, y1, z0, x0, y1, z0, x0, y0, z1, x1, y0, z1, x1, y1, z1, x0, y1, z1};
    Primitive sides;
    sides.lists = {{0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7, 0, 3, 2, 0, 2, 1}};
    box.primitives.push_back(sides);
    return box;
}

} // namespace

std::string write(const Document& document)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"" << EncodingName(document.encoding) << "\"?>\n"
        << "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n";
    if (document.writeAsset) {
        out << "<asset><contributor><authoring_tool>collada_writer</authoring_tool></contributor>"
            << "<created>2024-01-01T00:00:00Z</created><modified>2024-01-01T00:00:00Z</modified>"
            << "<unit name=\"unit\" meter=\"" << Number(document.meter, false) << "\"/>";
        if (!document.upAxis.empty())
            out << "<up_axis>" << document.upAxis << "</up_axis>";
        out << "</asset>\n";
    }
    WriteCamerasAndLights(out, document);
    WriteImages(out, document);
    WriteMaterials(out, document);
    out << "<library_geometries>\n";
    for (const Geometry& geometry : document.geometries)
        WriteGeometry(out, geometry, document);
    out << "</library_geometries>\n";
    if (!document.libraryNodes.empty()) {
        out << "<library_nodes>\n";
        for (const Node& node : document.libraryNodes)
            WriteNode(out, node, document);
        out << "</library_nodes>\n";
    }
    out << "<library_visual_scenes><visual_scene id=\"Scene\" name=\"Scene\">\n";
    for (const Node& node : document.sceneNodes)
        WriteNode(out, node, document);
    out << "</visual_scene></library_visual_scenes>\n" << document.extraLibraries
        << "<scene><instance_visual_scene url=\"#Scene\"/></scene>\n</COLLADA>\n";
    return Encoded(out.str(), document.encoding);
}

Document house(float width, float depth, float wallHeight, float roofHeight)
{
    Document document;
    document.materials.push_back(Material{"walls-material", "walls", {0.8f, 0.7f, 0.6f, 1.0f}, {0.2f, 0.2f, 0.2f, 1.0f}});
    Geometry walls = Box("house-walls", 0, 0, width, depth, 0, wallHeight);
    walls.primitives[0].material = "walls";
    Geometry roof;
    roof.id = "house-roof";
    const float w = width, d = depth, h = wallHeight, r = roofHeight;
    roof.positions = {0, 0, h, w, 0, h, w, d, h, 0, d, h, 0, d / 2, r, w, d / 2, r};
    Primitive slopes;
    slopes.material = "walls";
    slopes.lists = {{0, 1, 5, 0, 5, 4, 2, 3, 4, 2, 4, 5, 1, 2, 5, 3, 0, 4}};
    roof.primitives.push_back(slopes);
    document.geometries = {walls, roof};
    Node node;
    node.id = "house";
    node.geometries = {"house-walls", "house-roof"};
    document.sceneNodes.push_back(node);
    return document;
}

Document twoMaterialHouse(float width, float depth, float wallHeight, float roofHeight)
{
    Document document = house(width, depth, wallHeight, roofHeight);
    Material roof{"roof-material", "roof", {0.7f, 0.2f, 0.1f, 1.0f}, {0.3f, 0.1f, 0.05f, 1.0f}};
    roof.shading = "phong";
    document.materials.push_back(roof);
    document.geometries[1].primitives[0].material = "roof";
    return document;
}

Document texturedFacade(const std::string& imageFile)
{
    Document document;
    document.images.push_back(Image{"facade-image", imageFile});
    Material facade{"facade-material", "facade", {1.0f, 1.0f, 1.0f, 1.0f}, {0.25f, 0.25f, 0.25f, 1.0f}};
    facade.shading = "blinn";
    facade.texture = "facade-image";
    document.materials.push_back(facade);
    Geometry wall;
    wall.id = "facade-wall";
    wall.positions = {0, 0, 0, 10, 0, 0, 10, 0, 6, 0, 0, 6};
    wall.texcoords = {0, 0, 1, 0, 1, 1, 0, 1};
    Primitive faces;
    faces.material = "facade";
    faces.inputs = {{"VERTEX", 0}, {"TEXCOORD", 1}};
    faces.lists = {{0, 0, 1, 1, 2, 2, 0, 0, 2, 2, 3, 3}};
    wall.primitives.push_back(faces);
    WithOneNode(document, wall, "facade");
    return document;
}

std::string facadeTexture()
{
    const auto window = [](int v) { return (v >= 3 && v <= 6) || (v >= 9 && v <= 12); };
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            pixels.push_back(window(row) && window(column) ? 0x40 : 0xE0);
    return datafile_builder::tga_writer().image(16, 16, pixels).str();
}

Document houseWithCameraAndLight()
{
    Document document = house();
    document.cameras.push_back(Camera{"camera", 49.1f, 1.5f, 0.1f, 100.0f});
    Light sun;
    sun.id = "sun";
    sun.rgb[2] = 0.9f;
    document.lights.push_back(sun);
    Node viewpoint;
    viewpoint.id = "viewpoint";
    viewpoint.transforms = {Transform{"lookat", {20, -20, 15, 5, 4, 3, 0, 0, 1}}};
    viewpoint.cameras = {"camera"};
    Node lamp;
    lamp.id = "lamp";
    lamp.transforms = {Transform{"translate", {0, 0, 50}}};
    lamp.lights = {"sun"};
    document.sceneNodes.push_back(viewpoint);
    document.sceneNodes.push_back(lamp);
    return document;
}

Document monument()
{
    Document document;
    document.upAxis = "Y_UP";
    document.meter = 0.01f;
    // Base 200 × 200 cm, 50 cm high; then a shaft up to 1,500 cm (along y) narrowing to a tip.
    Geometry base = Box("monument-base", -100, 0, 100, 50, -100, 100);
    Geometry shaft;
    shaft.id = "monument-shaft";
    shaft.positions = {-40, 50, -40, 40, 50, -40, 40, 50, 40, -40, 50, 40, 0, 1500, 0};
    Primitive faces;
    faces.element = "trifans";
    faces.lists = {{4, 0, 1, 2, 3, 0}};
    shaft.primitives.push_back(faces);
    document.geometries = {base, shaft};
    Node node;
    node.id = "monument";
    node.transforms = {Transform{"translate", {0, 0, 0}}};
    node.geometries = {"monument-base", "monument-shaft"};
    document.sceneNodes.push_back(node);
    return document;
}

Document grid(int cells)
{
    Document document;
    Geometry plane;
    plane.id = "grid";
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x)
            plane.positions.insert(plane.positions.end(), {float(x), float(y), 0.0f});
    Primitive triangles;
    std::vector<int> list;
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const int a = y * (cells + 1) + x;
            const int b = a + 1;
            const int c = a + cells + 1;
            const int d = c + 1;
            list.insert(list.end(), {a, b, d, a, d, c});
        }
    triangles.lists = {list};
    plane.primitives.push_back(triangles);
    WithOneNode(document, plane, "grid-node");
    return document;
}

std::string truncated(const std::string& text, std::size_t bytes)
{
    return text.substr(0, std::min(bytes, text.size()));
}

std::string deeplyNested(int depth)
{
    std::string text = write(Document());
    const std::string marker = "<visual_scene id=\"Scene\" name=\"Scene\">\n";
    std::string nodes;
    for (int i = 0; i < depth; ++i)
        nodes += "<node><translate>1 0 0</translate>";
    for (int i = 0; i < depth; ++i)
        nodes += "</node>";
    text.insert(text.find(marker) + marker.size(), nodes);
    return text;
}

std::string hugeCount(long long count)
{
    Document document;
    Geometry triangle;
    triangle.id = "huge";
    triangle.positions = {0, 0, 0};
    Primitive faces;
    faces.lists = {{0, 0, 0}};
    triangle.primitives.push_back(faces);
    document.geometries = {triangle};
    std::string text = write(document);
    const std::string claim = "count=\"3\">";
    const std::size_t at = text.find(claim);
    text.replace(at, claim.size(), "count=\"" + std::to_string(count) + "\">");
    return text;
}

std::string instanceCycle()
{
    Document document = house();
    Node a;
    a.id = "a";
    a.geometries = {"house-walls"};
    a.nodeInstances = {"b"};
    Node b;
    b.id = "b";
    b.nodeInstances = {"a", "b"};
    document.libraryNodes = {a, b};
    Node top;
    top.id = "top";
    top.nodeInstances = {"a"};
    document.sceneNodes = {top};
    return write(document);
}

std::string instanceFanOut(int levels)
{
    Document document = house();
    for (int level = 0; level < levels; ++level) {
        Node node;
        node.id = "level" + std::to_string(level);
        node.transforms = {Transform{"translate", {1, 0, 0}}};
        if (level + 1 < levels)
            node.nodeInstances = {"level" + std::to_string(level + 1), "level" + std::to_string(level + 1)};
        else
            node.geometries = {"house-roof"};
        document.libraryNodes.push_back(node);
    }
    Node top;
    top.id = "top";
    top.nodeInstances = {"level0"};
    document.sceneNodes = {top};
    return write(document);
}

} // namespace collada_writer

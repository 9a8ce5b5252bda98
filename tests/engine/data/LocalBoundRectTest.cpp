#include "engine/data/LocalBoundRectSceneNode.h"

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

#include <cmath>
#include <limits>

using namespace tme::tmrender;
using tmmath::rect2r;

namespace {

// A node with content of its own.
class ContentNode : public LocalBoundRectSceneNode
{
public:
    explicit ContentNode(rect2r content) : content_(content) {}
    rect2r getContentBoundRect() const override { return content_; }

private:
    rect2r content_;
};

// A plain node with a transform (no bound rect of its own).
class TransformNode : public ISceneNode
{
public:
    explicit TransformNode(const float (&m)[16]) { std::copy(m, m + 16, m_.m); }
    const tmmath::matrix4r* getTransform() const override { return &m_; }

private:
    tmmath::matrix4r m_;
};

template <typename T, typename... Args>
T* attach(ISceneNode& parent, Args&&... args)
{
    T* node = new T(std::forward<Args>(args)...);
    parent.addChild(node);
    return node;
}

} // namespace

TEST(LocalBoundRect, EmptyNodeCachesTheEmptyRectangle)
{
    boost::intrusive_ptr<LocalBoundRectSceneNode> node(new LocalBoundRectSceneNode);
    EXPECT_EQ(node->updateBoundRect(), LocalBoundRectSceneNode::emptyRect());
    EXPECT_TRUE(node->hasLocalBoundRect());
    float box[6];
    node->getBoundingBox(box);
    EXPECT_GT(box[0], box[3]);
    EXPECT_EQ(box[2], 0.0f);
}

TEST(LocalBoundRect, UnionOfChildrenContentAndTransformedPlainChildren)
{
    const float translate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 50, 0, 1};
    boost::intrusive_ptr<ContentNode> root(new ContentNode(rect2r{0, 0, 1, 1}));
    attach<ContentNode>(*root, rect2r{-5, 2, 3, 4});
    TransformNode* moved = attach<TransformNode>(*root, translate);
    attach<ContentNode>(*moved, rect2r{1, 1, 2, 2});
    attach<TransformNode>(*root, translate); // nothing below: contributes nothing
    const float nan = std::numeric_limits<float>::quiet_NaN();
    attach<ContentNode>(*root, rect2r{nan, 0, 1000, 1000});
    EXPECT_EQ(root->updateBoundRect(), (rect2r{-5, 0, 102, 52}));
}

TEST(LocalBoundRect, SettingInvalidatesAncestorsThroughTransforms)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    boost::intrusive_ptr<LocalBoundRectSceneNode> root(new LocalBoundRectSceneNode);
    TransformNode* middle = attach<TransformNode>(*root, identity);
    auto* inner = attach<LocalBoundRectSceneNode>(*middle);
    auto* leaf = attach<LocalBoundRectSceneNode>(*inner);
    auto* sibling = attach<ContentNode>(*root, rect2r{0, 0, 1, 1});
    leaf->setLocalBoundRect(rect2r{1, 1, 2, 2});
    EXPECT_EQ(root->updateBoundRect(), (rect2r{0, 0, 2, 2}));
    EXPECT_TRUE(inner->hasLocalBoundRect());

    // The same four values change nothing upwards.
    leaf->setLocalBoundRect(rect2r{1, 1, 2, 2});
    EXPECT_TRUE(root->hasLocalBoundRect());

    leaf->setLocalBoundRect(rect2r{1, 1, 9, 9});
    EXPECT_FALSE(inner->hasLocalBoundRect());
    EXPECT_FALSE(root->hasLocalBoundRect());
    EXPECT_TRUE(sibling->hasLocalBoundRect()); // siblings keep theirs
    EXPECT_EQ(root->updateBoundRect(), (rect2r{0, 0, 9, 9}));
}

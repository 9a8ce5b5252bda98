#pragma once

#include "carto/layers/Selection.h"

#include <string>
#include <vector>

namespace CartoTest {

// A selection view with a colour of the test's choice that logs what its selection tells it.
class FakeSelectionView : public Carto::ISelectionView
{
public:
    explicit FakeSelectionView(const boost::optional<Carto::Color>& colour = boost::none) : colour(colour) {}
    const boost::optional<Carto::Color>& color() const override { return colour; }
    Carto::ISelection* selection() const override { return nullptr; }
    void on_object_added(const boost::shared_ptr<Carto::IObjectProxy>&) override { log.push_back("added"); }
    void on_object_removed(const Carto::ComplexId& id) override
    {
        log.push_back("removed " + std::to_string(id.layer_id) + "/" + std::to_string(id.object_id));
    }
    void on_cleared() override { log.push_back("cleared"); }
    void on_color_changed(const boost::optional<Carto::Color>& c) override
    {
        colour = c;
        log.push_back("colour");
    }

    boost::optional<Carto::Color> colour;
    std::vector<std::string> log;
};

} // namespace CartoTest

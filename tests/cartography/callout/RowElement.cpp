#include "tests/cartography/callout/RowElement.h"

#include "core/common/IMapElement.h"
#include "system/registry/QZComponentBase.h"

namespace CalloutTest {

namespace {

class RowElement : public System::QZComponentBase, public Cartography::IMapElement
{
public:
    explicit RowElement(Row& row) : QZComponentBase("RowElement"), row_(row) {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Cartography::IMapElement>(this);
    }
    void Initialize() override {}
    int GetId() const override { return System::QZComponentBase::GetId(); }
    QSet<unsigned int> GetLayerHandles() override { return {40}; }
    Carto::ComplexId GetMapObjectKey(const System::IActiveObjectPtr& object) override
    {
        const auto found = row_.keys.find(object.get());
        return found == row_.keys.end() ? Carto::ComplexId{} : found->second;
    }
    System::IActiveObjectPtr GetPreviousObject(const System::IActiveObjectPtr& object) override
    {
        const int at = IndexOf(object);
        return at > 0 ? row_.objects[std::size_t(at - 1)] : nullptr;
    }
    System::IActiveObjectPtr GetNextObject(const System::IActiveObjectPtr& object) override
    {
        const int at = IndexOf(object);
        return at >= 0 && at + 1 < int(row_.objects.size()) ? row_.objects[std::size_t(at + 1)] : nullptr;
    }
    System::MapPoint GetObjectMapPoint(const Carto::ComplexId& key) override
    {
        return {int(key.object_id) * 100, 500, 0};
    }
    System::IActiveObjectPtr GetObjectByKey(const Carto::ComplexId& key, int request) override
    {
        row_.asked.push_back({key, request});
        return {};
    }

private:
    int IndexOf(const System::IActiveObjectPtr& object) const
    {
        for (std::size_t i = 0; i < row_.objects.size(); ++i)
            if (row_.objects[i] == object)
                return int(i);
        return -1;
    }

    Row& row_;
};

} // namespace

boost::shared_ptr<System::ComponentHolder> RegisterRowElement(Row& row)
{
    return System::MakeComponentHolder(new RowElement(row));
}

} // namespace CalloutTest

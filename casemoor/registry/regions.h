#pragma once
// The region table `xzqu`, read only: the province list and the children of
// one region, each in RegionId order.
#include <QString>
#include <optional>
#include <vector>

namespace casemoor {

struct Region {
    qint64 id = 0;
    QString name;
    QString code;
};
using RegionList = std::vector<Region>;

RegionList provinceRegions();
RegionList childRegions(qint64 parentId);
// The first region of `list` whose name equals `name` exactly.
std::optional<Region> findRegion(const RegionList& list, const QString& name);
// Children of the region named `name` in `list`; empty when it is not there.
RegionList childrenOfNamed(const RegionList& list, const QString& name);

} // namespace casemoor

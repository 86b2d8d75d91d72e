#pragma once

#include <cstdint>

namespace tolve {

// What the user enters about the central area: the island, the circulating
// carriageway and the export centre. Values are stored unchecked; every
// value set marks the object changed.
class CentreAreaClass {
public:
    // Restores the island and carriageway values and clears DataChanged;
    // the export centre keeps its values.
    void Initialize();
    // dest is reset, every value copied through its sets, dest marked changed.
    void CopyDataTo(CentreAreaClass& dest) const;

    bool DataChanged() const { return dataChanged_; }
    void SetDataChanged(bool v) { dataChanged_ = v; }

    double CentreIslandRadius() const { return centreIslandRadius_; }
    void SetCentreIslandRadius(double v);
    // The outer circle has the radius CentreIslandRadius + CirculatingRoadWidth.
    double CirculatingRoadWidth() const { return circulatingRoadWidth_; }
    void SetCirculatingRoadWidth(double v);
    int16_t NoOfCirculatingLanes() const { return noOfCirculatingLanes_; }
    void SetNoOfCirculatingLanes(int16_t v);
    // 1 kerbing, 2 edge line.
    int16_t CentreIslandEdgeType() const { return centreIslandEdgeType_; }
    void SetCentreIslandEdgeType(int16_t v);
    // Position of the roundabout centre in the exported coordinate system.
    double ExportCentrePointX() const { return exportCentrePointX_; }
    void SetExportCentrePointX(double v);
    double ExportCentrePointY() const { return exportCentrePointY_; }
    void SetExportCentrePointY(double v);

private:
    static constexpr double DefaultIslandRadius = 10;
    static constexpr double DefaultCirculatingWidth = 7;
    // One lane per 4 m of the default width, whole lanes only.
    static constexpr int16_t DefaultCirculatingLanes = static_cast<int16_t>(DefaultCirculatingWidth / 4);

    double centreIslandRadius_ = DefaultIslandRadius;
    double circulatingRoadWidth_ = DefaultCirculatingWidth;
    int16_t noOfCirculatingLanes_ = DefaultCirculatingLanes;
    int16_t centreIslandEdgeType_ = 1;
    double exportCentrePointX_ = 0;
    double exportCentrePointY_ = 0;
    bool dataChanged_ = false;
};

} // namespace tolve

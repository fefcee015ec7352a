#pragma once
// One province/city/county chooser group with its two hidden custom edits and
// the region lists it shows. Windows own the widgets, connect their change
// handlers (cbbNChange) and call the matching step here. Filling a list never
// fires a window's change handler: those run on the user's changes only.
#include "registry/agency_identity.h"

#include <QComboBox>
#include <QLineEdit>

namespace casemoor {

// Sets a chooser's text without firing its change handler; a pick-only
// chooser selects the item with that text, or none.
void setChooserText(QComboBox* combo, const QString& text);
// Replaces a chooser's items, keeping its text, without firing its handler.
void setChooserItems(QComboBox* combo, const QStringList& items);
// An editable chooser (typed names) or a pick-only one.
void prepareChooser(QComboBox* combo, bool editable, const QStringList& items, const QString& text);

class RegionCascade {
public:
    RegionCascade(QComboBox* province, QComboBox* city, QComboBox* county, QLineEdit* customCity,
                  QLineEdit* customCounty);

    // The province list: "请选择" and every province. keepText leaves the
    // chooser's text as it is (a stored region being shown).
    void fillProvinces(bool keepText = false);
    // Province chosen: the city list of that province, city and county emptied.
    void provinceChanged();
    // City chosen: the county list of that city; the custom-city edit follows.
    void cityChanged();
    // County chosen: the custom-county edit follows.
    void countyChanged();
    // Shows a stored region: the three texts and the lists that fit them.
    void showRegion(const RegionTexts& region);
    // Fills all three lists for the texts now shown, keeping them.
    void fillForShownTexts();

    RegionTexts texts() const;
    // Save-time substitution of the three choosers; the new texts are
    // written into the choosers and returned.
    RegionTexts substitute();
    const RegionLists& lists() const { return lists_; }

    QComboBox* province() const { return province_; }
    QComboBox* city() const { return city_; }
    QComboBox* county() const { return county_; }

private:
    void fillCities(bool keepText);
    void fillCounties(bool keepText);
    void updateCustomEdits();

    QComboBox* province_;
    QComboBox* city_;
    QComboBox* county_;
    QLineEdit* customCity_;
    QLineEdit* customCounty_;
    RegionLists lists_;
};

} // namespace casemoor

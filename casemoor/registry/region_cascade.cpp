/*
 * Drives one province/city/county group of combo boxes. Each fill step loads one level's regions
 * into lists_ and into its chooser, looked up by the text the level above shows. Every item or
 * text change goes through setChooserText or setChooserItems, which block the combo's signals, so
 * window handlers run only on user edits. The change steps cascade downward: a province refills
 * cities and empties counties, and a city refills counties. Each step ends by showing or hiding
 * the custom edits. showRegion and fillForShownTexts rebuild all three levels from the top for
 * texts already shown, keeping those texts.
 */
#include "registry/region_cascade.h"

#include "registry/vocabularies.h"

#include <QSignalBlocker>

namespace casemoor {

namespace {

QStringList namesOf(const RegionList& list)
{
    QStringList names;
    for (const auto& region : list)
        names << region.name;
    return names;
}

} // namespace

void setChooserText(QComboBox* combo, const QString& text)
{
    // The blocker keeps a change made by code from reaching the window's change handler; it is
    // released when the function returns.
    const QSignalBlocker blocker(combo);
    // An editable chooser shows any text, listed or not. A pick-only chooser can only select an
    // item, and findText gives -1 for a missing text, which leaves it with no selection.
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void setChooserItems(QComboBox* combo, const QStringList& items)
{
    const QSignalBlocker blocker(combo);
    // The text is read before clear() empties it and is then applied to the new items, so a
    // pick-only chooser keeps its selection only if the same name is in the new list.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(items);
    setChooserText(combo, text);
}

void prepareChooser(QComboBox* combo, bool editable, const QStringList& items, const QString& text)
{
    const QSignalBlocker blocker(combo);
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    combo->clear();
    combo->addItems(items);
    setChooserText(combo, text);
}

RegionCascade::RegionCascade(QComboBox* province, QComboBox* city, QComboBox* county, QLineEdit* customCity,
                             QLineEdit* customCounty)
    : province_(province),
      city_(city),
      county_(county),
      customCity_(customCity),
      customCounty_(customCounty)
{
    // City and county take typed names, and NoInsert keeps those names out of the item list. The
    // province chooser is left as the window set it up.
    for (QComboBox* combo : {city_, county_}) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    updateCustomEdits();
}

void RegionCascade::fillProvinces(bool keepText)
{
    lists_.provinces = provinceRegions();
    // Without keepText, an empty text is applied after the items: an editable chooser shows blank
    // and a pick-only one selects nothing.
    const QString text = keepText ? province_->currentText() : QString();
    setChooserItems(province_, QStringList{kPleaseChoose} + namesOf(lists_.provinces));
    setChooserText(province_, text);
}

void RegionCascade::fillCities(bool keepText)
{
    // A province text that matches no listed name, such as "请选择" or a typed name, yields no
    // cities, so only the please-choose and custom entries are offered.
    lists_.cities = childrenOfNamed(lists_.provinces, province_->currentText());
    const QString text = keepText ? city_->currentText() : QString();
    setChooserItems(city_, QStringList{kPleaseChoose} + namesOf(lists_.cities) + QStringList{kCustom});
    setChooserText(city_, text);
}

void RegionCascade::fillCounties(bool keepText)
{
    const QString city = city_->currentText();
    // The two sentinel entries are not region names, so no lookup is run for them and the county
    // list holds only the sentinels.
    lists_.counties = (city == kPleaseChoose || city == kCustom) ? RegionList{} : childrenOfNamed(lists_.cities, city);
    const QString text = keepText ? county_->currentText() : QString();
    setChooserItems(county_, QStringList{kPleaseChoose} + namesOf(lists_.counties) + QStringList{kCustom});
    setChooserText(county_, text);
}

void RegionCascade::provinceChanged()
{
    fillCities(false);
    // Counties are emptied rather than refilled, because the city text was just cleared and no
    // county list can apply to it.
    lists_.counties.clear();
    {
        const QSignalBlocker blocker(county_);
        county_->clear();
    }
    setChooserText(county_, QString());
    updateCustomEdits();
}

void RegionCascade::cityChanged()
{
    fillCounties(false);
    updateCustomEdits();
}

void RegionCascade::countyChanged()
{
    updateCustomEdits();
}

void RegionCascade::showRegion(const RegionTexts& region)
{
    setChooserText(province_, region.province);
    setChooserText(city_, region.city);
    setChooserText(county_, region.county);
    // The texts are set first so that the keepText fills look up cities and counties by the stored
    // names.
    fillForShownTexts();
    // A pick-only province chooser holds only listed names.
    setChooserText(province_, region.province);
}

void RegionCascade::fillForShownTexts()
{
    // The order is required: each level looks up its list in the level filled just before it.
    fillProvinces(true);
    fillCities(true);
    fillCounties(true);
    updateCustomEdits();
}

RegionTexts RegionCascade::texts() const
{
    return {province_->currentText(), city_->currentText(), county_->currentText()};
}

RegionTexts RegionCascade::substitute()
{
    // The province has no custom edit, so an empty custom text is passed for it.
    const RegionTexts result{substituteChoice(province_->currentText(), QString()),
                             substituteChoice(city_->currentText(), customCity_->text()),
                             substituteChoice(county_->currentText(), customCounty_->text())};
    setChooserText(province_, result.province);
    setChooserText(city_, result.city);
    setChooserText(county_, result.county);
    return result;
}

void RegionCascade::updateCustomEdits()
{
    // Each custom edit is visible only while its chooser shows the custom entry.
    customCity_->setVisible(city_->currentText() == kCustom);
    customCounty_->setVisible(county_->currentText() == kCustom);
}

} // namespace casemoor

#pragma once
// One clickable category panel of an entry window's category block.

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <vector>

namespace casemoor::reports {

class CategoryPanel : public QLabel {
    Q_OBJECT
public:
    CategoryPanel(const QString& caption, QWidget* parent = nullptr);

    void setColour(const QColor& colour);
    QColor colour() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Places `panels` in rows of `perRow`; each column is as wide as its longest
// caption needs in the panels' font, never narrower than the form's panels.
void placeCategoryPanels(QGridLayout* grid, const std::vector<CategoryPanel*>& panels, int perRow);

// Panel colours: saved category, just deleted category.
inline const QColor kSavedPanelColour{255, 0, 0};
inline const QColor kDeletedPanelColour{207, 226, 248};

} // namespace casemoor::reports

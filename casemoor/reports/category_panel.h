#pragma once
// One clickable category panel of an entry window's category block.

#include <QColor>
#include <QLabel>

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

// Panel colours: saved category, just deleted category.
inline const QColor kSavedPanelColour{255, 0, 0};
inline const QColor kDeletedPanelColour{207, 226, 248};

} // namespace casemoor::reports

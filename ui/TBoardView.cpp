#include "TBoardView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace kel {

TBoardView::TBoardView(QWidget* parent)
    : QWidget(parent), backStore_(ClientWidth, ClientHeight, QImage::Format_RGB32) {
  setFixedSize(ClientWidth, ClientHeight);
  setAttribute(Qt::WA_OpaquePaintEvent);
  backStore_.fill(palette().color(QPalette::Window));
  surface_ = std::make_unique<TImageSurface>(backStore_, SpriteSheet());
}

void TBoardView::Flush() {
  const QRect dirty = surface_->TakeDirty();
  if (!dirty.isEmpty()) update(dirty);
}

void TBoardView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  painter.drawImage(area.topLeft(), backStore_, area);
}

void TMouseImage::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(event->button(), event->position().toPoint());
}

void TMouseImage::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseUp) OnMouseUp(event->button(), event->position().toPoint());
}

}  // namespace kel

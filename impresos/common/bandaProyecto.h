#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <optional>

class QLineEdit;
class QToolButton;
class QWidget;
class Vinculos;

// The project band of an impreso window: the chosen project's title (locked, grey) and the pick and
// clear pictures. The band keeps the chosen project typed (its code and title); its pictures only
// ask the window, which opens the pick list (buscarPedido) and clears the project (borrarPedido).
class BandaProyecto : public QObject
{
    Q_OBJECT

public:
    // Creates the title box and the two pictures inside padre.
    explicit BandaProyecto(QWidget* padre);
    // A band over a title box a window built and lays out itself, with pictures of its own.
    explicit BandaProyecto(QLineEdit* titulo);

    QLineEdit* txt_Proyecto = nullptr;
    // Null in a band over a window's own boxes.
    QToolButton* img_Buscar = nullptr;
    QToolButton* img_Borrar = nullptr;

    // The chosen project: its code (nullopt while none is chosen) and its title.
    const std::optional<qint32>& codigo() const { return m_codigo; }
    const QString& titulo() const { return m_titulo; }
    // Sets both, as a hand-back, a load or the clear picture does, and shows them.
    void establecer(std::optional<qint32> codigo, const QString& titulo);
    // Binds the band into the window's record: the code, which the closing check compares, and the
    // title shown in its box.
    void vincular(Vinculos& vinculos);
    // Places the title and the two pictures.
    void colocar(const QRect& titulo, const QRect& buscar, const QRect& borrar);

signals:
    void buscarPedido();
    void borrarPedido();

private:
    std::optional<qint32> m_codigo;
    QString m_titulo;
};

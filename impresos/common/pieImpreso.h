#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QDate;
class QLineEdit;
class QToolBar;
class QWidget;

// The footer of an impreso window: the place and date every impreso prints at its foot, and the
// print tool bar with its one button, which asks the window to print (imprimirPedido). The window
// creates the boxes and the tool bar through it, inside the parents its layout puts them in.
class PieImpreso : public QObject
{
    Q_OBJECT

public:
    explicit PieImpreso(QObject* parent);

    // Null until created; txt_Lugar stays null in a footer with a date and no place.
    QLineEdit* txt_Lugar = nullptr;
    QLineEdit* txt_Fecha = nullptr;
    QToolBar* tlb_BotoneraImprimir = nullptr;

    // The boxes with their length limits, inside padre for the window to place.
    void crear(QWidget* padre, int limiteLugar, int limiteFecha);
    void crearFecha(QWidget* padre, int limiteFecha);
    // The footer of a form laid out in twips, as one row at the height arriba of padre: the
    // captions "Lugar" and "Fecha" (lbl_Titulo_<indice> and the next) and the two boxes, at most
    // 50 and 30 characters; the date box anchoFecha wide.
    static constexpr int AnchoFecha = 3615;
    void colocar(QWidget* padre, int indice, int arriba, int anchoFecha = AnchoFecha);
    // The tool bar with its one print button.
    QToolBar* crearBotonera(QWidget* padre);

    // What a new impreso proposes: the day written out, and the practice's town as the place when
    // there is one.
    void proponer(const QDate& dia, const std::optional<QString>& municipio);
    // The first box a print needs that holds nothing but blanks, place before date.
    enum class Falta { Ninguna, Lugar, Fecha };
    Falta falta() const;

signals:
    void imprimirPedido();
};

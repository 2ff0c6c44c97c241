#pragma once

#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QToolBar;
class QWidget;

// The editor's tool bars, each made by a builder of its own: the buttons of the main bar (Toolbar1)
// from a table, and the bar of the font lists (cbo_TipoLetra, cbo_TamanoLetra and tlb_1).
namespace barrasEditor {

enum class TipoBoton {
    Boton,
    Separador,
    Marca, // checkable: it shows a format of the selection
    Grupo, // checkable, one of an exclusive group
};

inline constexpr int SinImagen = -1;

struct Boton
{
    TipoBoton tipo;
    const char* consejo = nullptr;
    const char* texto = nullptr; // shown when neither the desktop nor the style has a picture for it
    const char* imagen = nullptr; // the desktop theme's name for its picture
    int imagenEstilo = SinImagen; // a QStyle::StandardPixmap, or SinImagen
    std::function<void()> pulsado;
    QAction** accion = nullptr; // receives the button's action, for a window that changes it later
};

// A tool bar named `nombre` with `botones` in order; the Grupo ones join `grupo`.
QToolBar* construirBarraBotones(QWidget* padre, const QString& nombre, const std::vector<Boton>& botones,
                                QActionGroup* grupo);

struct BarraFuentes
{
    QComboBox* tipoLetra = nullptr;
    QComboBox* tamanoLetra = nullptr;
    QToolBar* barra = nullptr; // tlb_1
    QAction* fuente = nullptr;
    QAction* color = nullptr;
};

// The font family and size lists, empty, and the tool bar with the font and colour buttons.
BarraFuentes construirBarraFuentes(QWidget* padre);

// The installed font families, each once under its own name, and the common document fonts, each
// drawn with its metric-compatible face so that documents written elsewhere keep their line breaks.
QStringList familiasDeLetra();

} // namespace barrasEditor

/*
 * Turns a table of button descriptions into a tool bar, builds the font controls, and lists the
 * font families to offer. The builders only create and name widgets: button presses go to the
 * callbacks in the table, and the font controls are returned unfilled and unconnected for the
 * caller to wire up. Listing the families also registers font substitutions, which hold for the
 * whole application.
 */
#include "contracts/barrasEditor.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QStyle>
#include <QToolBar>

#include <utility>

namespace barrasEditor {

namespace {

// The common document fonts and the faces that draw them.
constexpr std::pair<const char*, const char*> FuentesDeDocumento[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QToolBar* construirBarraBotones(QWidget* padre, const QString& nombre, const std::vector<Boton>& botones,
                                QActionGroup* grupo)
{
    auto* barra = new QToolBar(padre);
    barra->setObjectName(nombre);
    barra->setIconSize(QSize(16, 16));
    for (const Boton& boton : botones) {
        if (boton.tipo == TipoBoton::Separador) {
            barra->addSeparator();
            continue;
        }
        // Only the fallback: fromTheme() uses it when the desktop theme has no picture of that
        // name.
        const QIcon estandar = boton.imagenEstilo == SinImagen
            ? QIcon()
            : barra->style()->standardIcon(static_cast<QStyle::StandardPixmap>(boton.imagenEstilo));
        QAction* item = barra->addAction(QIcon::fromTheme(QString::fromLatin1(boton.imagen), estandar),
                                         QString::fromUtf8(boton.texto));
        item->setToolTip(QString::fromUtf8(boton.consejo));
        // Separators have already left the loop, so this makes Marca and Grupo checkable.
        item->setCheckable(boton.tipo != TipoBoton::Boton);
        if (boton.tipo == TipoBoton::Grupo && grupo)
            grupo->addAction(item);
        // The lambda keeps its own copy of the callback, so the table may be destroyed once the
        // bar is built. An empty pulsado would throw when the button is pressed, so each entry but
        // a separator needs one. triggered() is not emitted by setChecked(), so a window can show
        // the selection's format without running the command.
        QObject::connect(item, &QAction::triggered, barra, [pulsado = boton.pulsado] { pulsado(); });
        // Written during this call only; for a separator the caller's pointer is left as it was.
        if (boton.accion)
            *boton.accion = item;
    }
    return barra;
}

BarraFuentes construirBarraFuentes(QWidget* padre)
{
    BarraFuentes fuentes;
    // Both lists are children of padre, not of the bar, so the caller decides where they go.
    fuentes.tipoLetra = new QComboBox(padre);
    fuentes.tipoLetra->setObjectName(QStringLiteral("cbo_TipoLetra"));
    fuentes.tipoLetra->setToolTip(QStringLiteral("Tipo de letra"));
    fuentes.tipoLetra->setFixedWidth(187);
    fuentes.tamanoLetra = new QComboBox(padre);
    fuentes.tamanoLetra->setObjectName(QStringLiteral("cbo_TamanoLetra"));
    fuentes.tamanoLetra->setToolTip(QStringLiteral("Tamaño de la fuente"));
    fuentes.tamanoLetra->setMinimumWidth(40);
    fuentes.barra = new QToolBar(padre);
    fuentes.barra->setObjectName(QStringLiteral("tlb_1"));
    fuentes.barra->setIconSize(QSize(16, 16));
    fuentes.fuente = fuentes.barra->addAction(QIcon::fromTheme(QStringLiteral("preferences-desktop-font")),
                                              QStringLiteral("Fuente"));
    fuentes.fuente->setToolTip(QStringLiteral("Fuente"));
    fuentes.color
        = fuentes.barra->addAction(QIcon::fromTheme(QStringLiteral("format-text-color")), QStringLiteral("Color"));
    fuentes.color->setToolTip(QStringLiteral("Color de fuente"));
    return fuentes;
}

// The desktop lists a family found at several foundries as "Family [foundry]".
QStringList familiasDeLetra()
{
    QStringList familias;
    const QStringList instaladas = QFontDatabase::families();
    // "Sans [A]" and "Sans [B]" both become "Sans"; a name without " [" stays whole. The repeats
    // are removed below.
    for (const QString& familia : instaladas)
        familias.append(familia.section(QStringLiteral(" ["), 0, 0));
    for (const auto& [nombre, sustituta] : FuentesDeDocumento) {
        const QString familia = QString::fromLatin1(nombre);
        // Substitutions outlast this call, so the check keeps a second call from adding the same
        // face again.
        if (!QFont::substitutes(familia).contains(QString::fromLatin1(sustituta)))
            QFont::insertSubstitution(familia, QString::fromLatin1(sustituta));
        // Offered even when not installed, since the substitute can draw it.
        familias.append(familia);
    }
    // Must follow the appends above: an installed Arial would otherwise be listed twice.
    familias.removeDuplicates();
    familias.sort(Qt::CaseInsensitive);
    return familias;
}

} // namespace barrasEditor

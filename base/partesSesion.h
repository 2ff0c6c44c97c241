#pragma once

#include "base/errorCableado.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <utility>

// What one subsystem provides for another's windows and data code in one session (the copies of an
// edited person that the projects and the fee impresos keep, …), wired by the subsystems'
// integracion files and by nothing else. A subsystem that needs a part asks for it while it is
// wired (requerir) and hands what it gets to the constructors of its windows; the subsystem that
// owns the part provides it (proveer), before or after. Once every subsystem is wired, comprobar()
// throws ErrorCableado naming each part asked for and never provided: a program wired without the
// owner of a part stops at start-up instead of leaving a save that silently skips its copies. A
// program that truly has no owner for a part provides an empty one on purpose.
class PartesSesion
{
public:
    // A part as its user holds it from the wiring on: read it (*parte) when the window or the work
    // that uses it is made. Reading a part never provided throws ErrorCableado.
    template<typename Parte> class Requerida
    {
    public:
        const Parte& operator*() const
        {
            if (!m_hueco->has_value())
                throw ErrorCableado(QStringLiteral("Nadie ha conectado la parte %1").arg(m_nombre));
            return **m_hueco;
        }
        const Parte* operator->() const { return &**this; }

    private:
        friend class PartesSesion;
        Requerida(std::shared_ptr<std::optional<Parte>> hueco, QString nombre)
            : m_hueco(std::move(hueco))
            , m_nombre(std::move(nombre))
        { }
        std::shared_ptr<std::optional<Parte>> m_hueco;
        QString m_nombre;
    };

    PartesSesion() = default;
    PartesSesion(const PartesSesion&) = delete;
    PartesSesion& operator=(const PartesSesion&) = delete;

    // The owner's part, named nombre in the wiring's messages; providing one twice is a wiring fault.
    template<typename Parte> void proveer(const QString& nombre, Parte parte)
    {
        std::optional<Parte>& hueco = *huecoDe<Parte>();
        if (hueco.has_value())
            throw ErrorCableado(QStringLiteral("La parte %1 se ha conectado dos veces").arg(nombre));
        hueco = std::move(parte);
        m_provistas.insert(std::type_index(typeid(Parte)));
    }

    // The part named nombre, provided now or later in the wiring.
    template<typename Parte> Requerida<Parte> requerir(const QString& nombre)
    {
        m_requeridas.emplace(std::type_index(typeid(Parte)), nombre);
        return Requerida<Parte>(huecoDe<Parte>(), nombre);
    }

    // Throws ErrorCableado naming every part asked for that no subsystem provided.
    void comprobar() const;

private:
    template<typename Parte> std::shared_ptr<std::optional<Parte>> huecoDe()
    {
        std::shared_ptr<void>& hueco = m_huecos[std::type_index(typeid(Parte))];
        if (!hueco)
            hueco = std::make_shared<std::optional<Parte>>();
        return std::static_pointer_cast<std::optional<Parte>>(hueco);
    }

    std::map<std::type_index, std::shared_ptr<void>> m_huecos;
    std::map<std::type_index, QString> m_requeridas;
    std::set<std::type_index> m_provistas;
};

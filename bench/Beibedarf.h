#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// What a step needs prepared (a copy of the club, a text read from it),
// made on the step's first run instead of when the steps are registered:
// each process runs one step and its yardstick, and preparing every other
// step's data would only cost time and keep the disk writing copies back
// while the step is timed. The step and its yardstick share one.
template <typename T>
class Beibedarf
{
public:
    explicit Beibedarf(std::function<T()> machen) : m_machen(std::move(machen)) {}

    const T& wert()
    {
        if (!m_wert)
            m_wert = m_machen();
        return *m_wert;
    }

private:
    std::function<T()> m_machen;
    std::optional<T> m_wert;
};

template <typename T>
std::shared_ptr<Beibedarf<T>> beiBedarf(std::function<T()> machen)
{
    return std::make_shared<Beibedarf<T>>(std::move(machen));
}

#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace tavrik {

// A predicate over the fields of one record, built by the caller and turned into SQL by the
// record database with every value bound as a parameter. The default condition matches every
// record. Field names are checked against the open table; an unknown name makes the operation fail.
class Condition
{
public:
    enum class Op
    {
        All,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        StartsWith,
        Contains,
        ContainsIgnoringCase,
        And,
        Or,
        Not
    };

    Condition() = default;

    static Condition equal(const QString& field, const QVariant& value)
    {
        return term(Op::Equal, field, value);
    }
    static Condition notEqual(const QString& field, const QVariant& value)
    {
        return term(Op::NotEqual, field, value);
    }
    static Condition less(const QString& field, const QVariant& value)
    {
        return term(Op::Less, field, value);
    }
    static Condition lessOrEqual(const QString& field, const QVariant& value)
    {
        return term(Op::LessOrEqual, field, value);
    }
    static Condition greater(const QString& field, const QVariant& value)
    {
        return term(Op::Greater, field, value);
    }
    static Condition greaterOrEqual(const QString& field, const QVariant& value)
    {
        return term(Op::GreaterOrEqual, field, value);
    }
    static Condition between(const QString& field, const QVariant& low, const QVariant& high)
    {
        return greaterOrEqual(field, low) && lessOrEqual(field, high);
    }
    // Text tests; exact letter case unless stated. "Ignoring case" folds ASCII letters only.
    static Condition startsWith(const QString& field, const QString& text)
    {
        return term(Op::StartsWith, field, text);
    }
    static Condition contains(const QString& field, const QString& text)
    {
        return term(Op::Contains, field, text);
    }
    static Condition containsIgnoringCase(const QString& field, const QString& text)
    {
        return term(Op::ContainsIgnoringCase, field, text);
    }

    Condition operator&&(const Condition& other) const { return combine(Op::And, other); }
    Condition operator||(const Condition& other) const { return combine(Op::Or, other); }
    Condition operator!() const;

    Op op() const { return m_op; }
    const QString& field() const { return m_field; }
    const QVariant& value() const { return m_value; }
    const QList<Condition>& operands() const { return m_operands; }

private:
    static Condition term(Op op, const QString& field, const QVariant& value);
    Condition combine(Op op, const Condition& other) const;

    Op m_op = Op::All;
    QString m_field;
    QVariant m_value;
    QList<Condition> m_operands;
};

inline Condition Condition::term(Op op, const QString& field, const QVariant& value)
{
    Condition c;
    c.m_op = op;
    c.m_field = field;
    c.m_value = value;
    return c;
}

inline Condition Condition::combine(Op op, const Condition& other) const
{
    if (m_op == Op::All)
        return other;
    if (other.m_op == Op::All)
        return *this;
    Condition c;
    c.m_op = op;
    c.m_operands = {*this, other};
    return c;
}

inline Condition Condition::operator!() const
{
    Condition c;
    c.m_op = Op::Not;
    c.m_operands = {*this};
    return c;
}

} // namespace tavrik

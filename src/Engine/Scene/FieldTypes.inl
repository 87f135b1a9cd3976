// The FieldType of everything that Fields.h lists.

namespace Nalvo::Engine {

namespace Detail {

void ReadPlain(bool& value, const ContentNode& node);
void ReadPlain(int& value, const ContentNode& node);
void ReadPlain(float& value, const ContentNode& node);
void ReadPlain(std::string& value, const ContentNode& node);
void ReadPlain(glm::vec2& value, const ContentNode& node);
void ReadPlain(glm::vec3& value, const ContentNode& node);
void ReadPlain(glm::vec4& value, const ContentNode& node);
void ReadPlain(Color& value, const ContentNode& node);
int ReadEnum(const EnumNames& names, const ContentNode& node);
[[noreturn]] void FailForLackOf(const std::type_info& componentType, const ContentNode& reference);

}  // namespace Detail

template <class T>
struct FieldType {
    static constexpr bool IsRecord = requires(T& value, Fields& fields) { value.Describe(fields); };

    static void Read(T& value, const ContentNode& node) {
        if constexpr (requires { value.Read(node); }) {
            value.Read(node);
        } else if constexpr (IsRecord) {
            const Fields fields = Fields::Of(value);
            fields.Read(node);
            fields.CheckRequired(node);
        } else if constexpr (NamedEnum<T>) {
            value = static_cast<T>(Detail::ReadEnum(NamesOf(value), node));
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(node.Int());
        } else {
            Detail::ReadPlain(value, node);
        }
    }

    static void Remap([[maybe_unused]] T& value, [[maybe_unused]] const CloneMap& clones) {
        if constexpr (IsRecord) {
            Fields::Of(value).Remap(clones);
        } else if constexpr (requires { value.Remap(clones); }) {
            value.Remap(clones);
        }
    }
};

template <class T>
struct FieldType<Ref<T>> {
    static void Read(Ref<T>& value, const ContentNode& node) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            value = Content::Current().Load<T>(node);
        } else if (node.IsNull()) {
            value = nullptr;
        } else if constexpr (std::is_same_v<T, SceneObject>) {
            value = &FindNamedObject(node);
        } else {
            value = FindNamedObject(node).GetComponent<T>();
            if (!value) Detail::FailForLackOf(typeid(T), node);
        }
    }

    static void Remap([[maybe_unused]] Ref<T>& value, [[maybe_unused]] const CloneMap& clones) {
        if constexpr (!std::is_base_of_v<Asset, T>) {
            const auto clone = clones.find(AsObject(value.Get()));
            if (clone != clones.end()) value = dynamic_cast<T*>(clone->second);
        }
    }
};

template <class T>
struct FieldType<std::vector<T>> {
    static void Read(std::vector<T>& values, const ContentNode& node) {
        values.clear();
        for (const ContentNode& element : node.Elements()) values.push_back(ReadValue<T>(element));
    }

    static void Remap(std::vector<T>& values, const CloneMap& clones) {
        for (T& value : values) FieldType<T>::Remap(value, clones);
    }
};

template <class T, std::size_t Count>
struct FieldType<std::array<T, Count>> {
    static void Read(std::array<T, Count>& values, const ContentNode& node) {
        const std::vector<ContentNode> elements = node.Elements();
        if (elements.size() != Count) node.Fail("expected a list of " + std::to_string(Count));
        for (std::size_t i = 0; i < Count; ++i) FieldType<T>::Read(values[i], elements[i]);
    }

    static void Remap(std::array<T, Count>& values, const CloneMap& clones) {
        for (T& value : values) FieldType<T>::Remap(value, clones);
    }
};

template <class T>
struct FieldType<std::optional<T>> {
    static void Read(std::optional<T>& value, const ContentNode& node) {
        value = node.IsNull() ? std::optional<T>() : ReadValue<T>(node);
    }

    static void Remap(std::optional<T>& value, const CloneMap& clones) {
        if (value) FieldType<T>::Remap(*value, clones);
    }
};

/// An override adds to a map, where it would replace a list.
template <class T>
struct FieldType<OrderedMap<std::string, T>> {
    static void Read(OrderedMap<std::string, T>& values, const ContentNode& node) {
        for (const auto& [key, member] : node.Members()) FieldType<T>::Read(values[std::string(key)], member);
    }

    static void Remap(OrderedMap<std::string, T>& values, const CloneMap& clones) {
        for (auto& [key, value] : values) FieldType<T>::Remap(value, clones);
    }
};

}  // namespace Nalvo::Engine

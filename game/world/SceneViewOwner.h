#pragma once

class CCScene;
class SceneView;

// A scene whose view layer holds a scene view: the village, the battle and the replay.
class SceneViewOwner {
public:
    virtual ~SceneViewOwner() = default;
    // Null when the view layer has none.
    virtual SceneView* sceneView() const = 0;
};

// The scene view of a scene that holds one; null for any other scene (or no scene).
SceneView* sceneViewOf(CCScene* scene);

// The scene view the guide looks at: the attack screen's while a battle runs, else the
// village's (through the UI root, so also while the clouds of a scene change run); null when
// neither shows.
SceneView* currentSceneView();

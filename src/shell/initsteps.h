#pragma once

/// Registers with the schema every step that --init-db (and a test database) runs after the core rows.
/// Each area that writes seed rows from code adds its step here.
void registerInitSteps();

/*
 * Holds one entry's attachments in an owning list, creating each new one with the current time and
 * copying whole lists through the base class.
 */
#pragma once

#include "model/Attachment.h"
#include "model/OwnedList.h"

// The attached files of one entry.
class TAttachments : public TOwnedList<TAttachment, TAttachments>
{
public:
    TAttachments() = default;

    TAttachment* Add() { return Append(std::make_unique<TAttachment>()); }
    void Assign(const TAttachments& ASource) { AssignItems(ASource); }
};

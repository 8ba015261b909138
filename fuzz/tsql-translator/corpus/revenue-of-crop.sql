select * from agr.Revenue 
where YearId = :YearId
and PaddockId = :PadId
and CropId = :CropId order by RevDate